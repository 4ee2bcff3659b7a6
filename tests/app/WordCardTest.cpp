// The word cards' look-up: a word's own gloss, a form that shares its base's, a word with none,
// and the file missing, damaged or still on its way.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Definitions.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/FakeArrivals.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

void writeDefinitions(const std::filesystem::path& dir, const std::string& text) {
    std::filesystem::create_directories(dir / "dictionary");
    std::ofstream(dir / "dictionary" / "definitions.txt", std::ios::binary) << text;
}

TEST(WordCardTest, AWordItsFormsAndAWordWithoutAGloss) {
    test::TempDir dir;
    writeDefinitions(dir.path(),
                     "# made by a tool\n"
                     "geese\tgoose\tn\t\n"
                     "goose\t\tn\ta large water bird\n"
                     "ran\trun\tv\tmove fast on foot\n"
                     "zebra\t\tn\ta striped horse\n");
    Log log;
    Resources resources(dir.path());
    Definitions definitions(resources, log);
    const struct {
        const char* asked;
        WordCard::Status status;
        const char* base;
        const char* part;
        const char* glossLine;
        const char* formLine;
    } cases[] = {
        {"goose", WordCard::Status::Defined, "", "noun", "a large water bird", ""},
        {"GEESE", WordCard::Status::Defined, "goose", "noun", "a large water bird", "a form of goose"},
        {"ran", WordCard::Status::Defined, "run", "verb", "move fast on foot", "a form of run"},
        {"zebra", WordCard::Status::Defined, "", "noun", "a striped horse", ""},
        {"cat", WordCard::Status::NoGloss, "", "", "A valid word", ""},
        {"zebras", WordCard::Status::NoGloss, "", "", "A valid word", ""},
        {"", WordCard::Status::NoGloss, "", "", "A valid word", ""},
    };
    for (const auto& c : cases) {
        const WordCard card = definitions.lookUp(c.asked);
        EXPECT_EQ(card.status, c.status) << c.asked;
        EXPECT_EQ(card.base, c.base) << c.asked;
        EXPECT_EQ(card.partOfSpeech, c.part) << c.asked;
        EXPECT_EQ(card.glossLine(), c.glossLine) << c.asked;
        EXPECT_EQ(card.formLine(), c.formLine) << c.asked;
    }
}

TEST(WordCardTest, AMissingOrDamagedFileIsReportedWithItsLineAndTheCardsSayAValidWord) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "definitions.txt: not found"},
        {"bee\t\tn\tan insect\nant\t\tn\tanother insect\n", "definitions.txt:2: not a definition line in order"},
        {"bee\t\tn\tan insect\ncow an animal\n", "definitions.txt:2: not a definition line in order"},
    };
    for (const auto& [text, report] : cases) {
        test::TempDir dir;
        if (text) writeDefinitions(dir.path(), text);
        Log log;
        LogCapture capture(log);
        Resources resources(dir.path());
        Definitions definitions(resources, log);
        const WordCard card = definitions.lookUp("bee");
        EXPECT_EQ(card.status, WordCard::Status::Missing);
        EXPECT_EQ(card.glossLine(), "A valid word");
        EXPECT_TRUE(capture.contains(report)) << report;
        EXPECT_EQ(definitions.lookUp("ant").status, WordCard::Status::Missing);
        EXPECT_EQ(capture.lines().size(), 1u) << "reported once";
    }
}

TEST(WordCardTest, DefinitionsOnTheirWayAreAskedForAndShownOnceTheyCome) {
    test::TempDir dir;
    Log log;
    Resources resources(dir.path());
    test::FakeArrivals arrivals;
    const std::string file = (dir / "dictionary" / "definitions.txt").string();
    arrivals.onTheWay.insert(file);
    resources.setArrivals(&arrivals);
    Definitions definitions(resources, log);
    const WordCard waiting = definitions.lookUp("bee");
    EXPECT_EQ(waiting.status, WordCard::Status::Coming);
    EXPECT_EQ(waiting.glossLine(), "The definitions are on their way…");
    EXPECT_TRUE(arrivals.wasWanted(file));
    writeDefinitions(dir.path(), "bee\t\tn\tan insect that makes honey\n");
    arrivals.onTheWay.clear();
    EXPECT_EQ(definitions.lookUp("bee").gloss, "an insect that makes honey");
}

}  // namespace
}  // namespace lg
