// A web page starts the game before all of its data has come: the menu first, then the words,
// the dictionary's word list, the far map tiles. A level asked for before its words are there
// waits with a note that says how far they have come, and starts once the dictionary's word list
// is read (its database then written over frames while the level plays); pictures on their way get their sprites at once.
#include <tuple>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/DatabaseController1.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/FakeArrivals.h"
#include "tests/support/GameFixture.h"
#include "ui/WaitNote.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

class LateDataTest : public test::GameFixture {
protected:
    test::FakeArrivals late;
    test::TempDir held;  // where the files wait until they "come"

    // The dictionary's word list and the word lists, still on their way.
    void holdTheWords() {
        fs::remove(data / DatabaseController1::kDatabaseName);
        fs::copy_file(fs::path(LG_TEST_DATA_DIR) / "dictionary" / "words.txt", held / "words.txt");
        fs::rename(data / "Words", held / "Words");
        late.onTheWay.insert((data / "dictionary" / "words.txt").string());
        for (int n = 3; n <= 7; ++n) late.onTheWay.insert((data / "Words" / (std::to_string(n) + ".txt")).string());
        late.share = 0.25;
        arrivals = &late;
    }
    void theWordsCome() {
        fs::create_directories(data / "dictionary");
        fs::rename(held / "words.txt", data / "dictionary" / "words.txt");
        fs::rename(held / "Words", data / "Words");
        late.onTheWay.clear();
    }
    std::string scene() { return engine->scenes().activeSceneName(); }
};

TEST_F(LateDataTest, ALevelAskedForBeforeItsWordsHaveComeStartsOnceTheyAreThere) {
    holdTheWords();
    writeLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    start();
    EXPECT_FALSE(DatabaseController1::service(*engine)->ready());
    session->openLevel(1);
    frames(10);
    EXPECT_EQ(scene(), "Menu") << "the level waits";
    EXPECT_EQ(WaitNote::shown(*engine), "Getting the words ready\u2026 12%");

    theWordsCome();
    int waited = 0;
    for (; waited < 2000 && scene() != "Game"; ++waited) frames(1);
    ASSERT_EQ(scene(), "Game");
    EXPECT_EQ(WaitNote::shown(*engine), "") << "and goes once the level starts";
    // The level starts once the list is read, its database still being written: the list's words
    // answer meanwhile, and the database answers the same once it is there.
    DatabaseController1* dictionary = DatabaseController1::service(*engine);
    ASSERT_TRUE(dictionary->ready());
    EXPECT_FALSE(dictionary->built()) << "the level did not wait for the database";
    EXPECT_TRUE(log->contains("Dictionary answers from"));
    EXPECT_FALSE(log->contains("Dictionary built from"));
    const auto answers = [&] {
        return std::vector<std::optional<std::string>>{dictionary->matchedWord("HOUSE"), dictionary->matchedWord("C&T"),
                                                       dictionary->matchedWord("&OUSE"), dictionary->matchedWord("XQZV")};
    };
    // The searches over every word (the level end's best word) see the same words and letters.
    const auto everyWord = [&] {
        std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t, std::uint32_t>> words;
        dictionary->forEachWordAndLetters([&](std::string_view word, const WordLetters& letters) {
            words.emplace_back(std::string(word), letters.once, letters.twice, letters.thrice);
            return true;
        });
        return words;
    };
    const auto early = answers();
    const auto earlyWords = everyWord();
    EXPECT_EQ(early[0], "HOUSE");
    EXPECT_TRUE(early[1].has_value());
    EXPECT_FALSE(early[3].has_value());
    EXPECT_FALSE(earlyWords.empty()) << "the list's words serve the searches meanwhile";
    for (int i = 0; i < 3000 && !dictionary->built(); ++i) frames(1);
    ASSERT_TRUE(dictionary->built());
    EXPECT_TRUE(log->contains("Dictionary built from"));
    EXPECT_EQ(answers(), early);
    EXPECT_EQ(everyWord(), earlyWords);

    // The next start opens the copy built here (checked by its record of contents) at once.
    stop();
    arrivals = nullptr;
    start();
    EXPECT_TRUE(DatabaseController1::service(*engine)->ready());
    EXPECT_TRUE(DatabaseController1::service(*engine)->isWordExists("HOUSE"));
    EXPECT_FALSE(log->contains("Dictionary built from"));
}

TEST_F(LateDataTest, APictureOnItsWayGetsItsSpriteAtItsSizeAndAMissingOneNone) {
    const std::string coming = (data / "Map" / "far.jpg").string();
    late.onTheWay.insert(coming);
    late.sizes[coming] = {1080, 1200};
    arrivals = &late;
    start();
    const Sprite* far = engine->sprites().load(engine->resources(), "Map/far", "Far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->file, coming);
    EXPECT_EQ(far->width, 1080);
    EXPECT_EQ(far->height, 1200);
    EXPECT_EQ(engine->sprites().load(engine->resources(), "Map/nowhere", "Nowhere"), nullptr) << "not on its way: not found";
    late.sizes.clear();
    EXPECT_EQ(engine->sprites().load(engine->resources(), "Map/far", "Unsized"), nullptr) << "a size is needed to lay it out";
}

}  // namespace
}  // namespace lg
