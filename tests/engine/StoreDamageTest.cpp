// The store's files with one damaged byte, after a clean close and after a killed game: the next
// start has every value of the last write, and says which file it passed over.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Log.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // file name in the save folder -> its bytes

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Files filesIn(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
    return files;
}

void writeFiles(const fs::path& folder, const Files& files) {
    for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A player's progress, made the way the game makes it: a write at a time, and a level's end in
// one transaction. `last` is the value of the last write; `midway` runs after the 27th level.
void play(Store& store, int last, const std::function<void()>& midway = {}) {
    store.SetInt("Sound", 1);
    store.SetInt("Music", 1);
    for (int level = 1; level <= 30; ++level) {
        if (level == 28 && midway) midway();
        store.transaction([&] {
            char key[32];
            std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
            store.SetInt(key, 1 + level % 3);
            store.SetInt("HighScore_" + std::to_string(level), 100 + 7 * level);
            store.SetInt("NutCount", 5 * level);
            store.SetString("Daily.2027-01-" + std::to_string(10 + level % 20), "1 3 " + std::to_string(level) + " 1 WORD");
        });
    }
    store.SetInt("Effect1Count", 2);
    store.DeleteKey("Music");
    store.SetInt("NutCount", last);
}

std::map<std::string, Store::Value> expectedAfterPlay(int last, const fs::path& scratch) {
    Log quiet;
    quiet.setStderr(false);
    Store store(scratch / "prefs.db", quiet);
    play(store, last);
    return store.all();
}

// The offsets a file is damaged at: every byte of its first 64 (the headers), the first bytes of
// every 4 KB page or, in a log file, each part of every frame's header, and a spread over the rest.
std::vector<std::size_t> offsetsOf(const std::string& name, const std::string& bytes, std::mt19937& rng) {
    std::set<std::size_t> offsets;
    const auto some = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < std::min(bytes.size(), from + count); ++i) offsets.insert(i);
    };
    some(0, 64);
    if (name.ends_with("-wal")) {
        // A frame: its page number, the file's size after a commit, a salt, a checksum, its page.
        for (std::size_t frame = 32; frame < bytes.size(); frame += 24 + 4096)
            for (const std::size_t at : {3, 7, 11, 23, 30}) offsets.insert(std::min(bytes.size() - 1, frame + at));
    } else {
        for (std::size_t page = 0; page < bytes.size(); page += 4096) some(page, 8);
    }
    for (int n = 0; n < 80 && !bytes.empty(); ++n) offsets.insert(rng() % bytes.size());
    return {offsets.begin(), offsets.end()};
}

bool reportsTrouble(const LogCapture& capture) {
    for (const std::string& line : capture.lines())
        if (line.find("Saved data") != std::string::npos) return true;
    return false;
}

class StoreDamageTest : public ::testing::Test {
protected:
    Log log;
    void SetUp() override { log.setStderr(false); }

    // Damages each file of the folder at many offsets, one byte at a time, and starts on each.
    // Damage to the copy is always said (every byte of it counts); damage to the file, where
    // much is free space, at least sometimes; the log, at least sometimes when it holds writes
    // the file does not (it is copied into the file every few writes, and at a clean close), and
    // else it may lose anything at no cost; the shared-memory file is made again from the log at
    // a start.
    void damageEveryFile(const Files& healthy, const std::map<std::string, Store::Value>& expected, bool logInFile = false) {
        std::mt19937 rng(7);
        const unsigned char masks[] = {0x01, 0x80, 0xFF, 0x10, 0x5A, 0x04};
        for (const auto& [name, bytes] : healthy) {
            int reported = 0, cases = 0;
            for (const std::size_t offset : offsetsOf(name, bytes, rng)) {
                Files damaged = healthy;
                damaged[name][offset] = static_cast<char>(damaged[name][offset] ^ masks[cases++ % std::size(masks)]);
                test::TempDir folder;
                writeFiles(folder.path(), damaged);
                LogCapture capture(log);
                {
                    Store store(folder / "prefs.db", log);
                    ASSERT_EQ(store.all(), expected) << name << " damaged at byte " << offset << ": the values of the last write";
                    store.SetInt("NutCount", 1000);  // and the store goes on taking writes
                    ASSERT_TRUE(store.saving()) << name << " at " << offset << ": " << capture.lines().back();
                }
                reported += reportsTrouble(capture);
                // What was put right is on disk: the next start finds nothing to say.
                LogCapture next(log);
                Store again(folder / "prefs.db", log);
                auto written = expected;
                written["NutCount"] = 1000;
                ASSERT_EQ(again.all(), written) << name << " at " << offset << ", the start after";
                ASSERT_FALSE(reportsTrouble(next)) << name << " at " << offset << ": " << next.lines().front();
            }
            if (name == "prefs.db.copy") {
                EXPECT_EQ(reported, cases) << name << ": every damaged byte is said";
            } else if (name == "prefs.db" || (name == "prefs.db-wal" && !logInFile)) {
                EXPECT_GT(reported, 0) << name << ": some damage was found and said";
            }
        }
    }
};

TEST_F(StoreDamageTest, OneDamagedByteAfterACleanCloseLosesNothing) {
    test::TempDir scratch, save;
    const auto expected = expectedAfterPlay(77, scratch.path());
    {
        Store store(save / "prefs.db", log);
        play(store, 77);
    }
    damageEveryFile(filesIn(save.path()), expected, true);
}

// What SQLite's own checks cannot see: a key or a value changed in place, each still a valid
// entry. The values' checksum catches it, and the copy gives back what was written.
TEST_F(StoreDamageTest, AKeyOrValueChangedInPlaceIsCaughtAndTheCopyTaken) {
    struct Case {
        const char* what;
        std::string from, to;
    };
    for (const Case& c : {Case{"a key renamed", "Level.002.StarsCount", "Level.00r.StarsCount"},
                          Case{"a text changed", "1 3 440 1 WORD", "1 3 940 1 WORD"}}) {
        SCOPED_TRACE(c.what);
        test::TempDir save;
        {
            Store store(save / "prefs.db", log);
            store.SetInt("Level.002.StarsCount", 2);
            store.SetString("Daily.2027-01-05", "1 3 440 1 WORD");
        }
        std::string bytes = readBytes(save / "prefs.db");
        const auto at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, c.to.size(), c.to);
        std::ofstream(save / "prefs.db", std::ios::binary) << bytes;
        LogCapture capture(log);
        Store store(save / "prefs.db", log);
        EXPECT_EQ(store.GetInt("Level.002.StarsCount"), 2);
        EXPECT_EQ(store.GetString("Daily.2027-01-05"), "1 3 440 1 WORD");
        EXPECT_EQ(store.all().size(), 2u);
        EXPECT_TRUE(capture.contains("prefs.db does not match its checksum")) << capture.lines().size();
        EXPECT_TRUE(capture.contains("prefs.db.copy (write 3), whose checksum holds, is taken"));
    }
}

// A damaged file is set aside and said; its copy is taken when it is whole, and only when the
// copy is damaged too does the game start with fresh saved data (and say why).
TEST_F(StoreDamageTest, ADamagedFileGivesWayToItsCopyOrWithoutAWholeOneToFreshData) {
    for (const bool copyDamaged : {false, true}) {
        SCOPED_TRACE(copyDamaged ? "the copy damaged too" : "a whole copy");
        test::TempDir save;
        {
            Store store(save / "prefs.db", log);
            store.SetInt("NutCount", 35);
            store.SetInt("Level.001.StarsCount", 3);
        }
        std::ofstream(save / "prefs.db", std::ios::binary) << "this is not a database at all, just some text\n";
        if (copyDamaged) {
            std::string copy = readBytes(save / "prefs.db.copy");
            copy[copy.size() / 2] ^= 0x20;
            std::ofstream(save / "prefs.db.copy", std::ios::binary) << copy;
        }
        LogCapture capture(log);
        Store store(save / "prefs.db", log);
        EXPECT_TRUE(capture.contains("prefs.db is damaged"));
        EXPECT_TRUE(capture.contains("set aside as"));
        if (copyDamaged) {
            EXPECT_TRUE(store.all().empty());
            EXPECT_TRUE(capture.contains("starting with fresh saved data (its copy"));
            EXPECT_TRUE(capture.contains("its checksum does not hold"));
        } else {
            EXPECT_EQ(store.GetInt("NutCount"), 35);
            EXPECT_EQ(store.GetInt("Level.001.StarsCount"), 3);
            EXPECT_TRUE(capture.contains("its copy")) << capture.lines().front();
        }
        store.SetInt("NutCount", 40);
        Store again(save / "prefs.db", log);
        EXPECT_EQ(again.GetInt("NutCount"), 40) << "the store works on";
    }
}

// Killed with the store open: the log file is left beside the file, holding the last few writes
// (it is copied into the file every few), or, while another connection read the file, every
// write since.
class KilledStoreDamageTest : public StoreDamageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledStoreDamageTest, OneDamagedByteAfterAKilledGameLosesNothing) {
    const bool readerHoldsTheLog = GetParam();
    test::TempDir scratch, save;
    const auto expected = expectedAfterPlay(78, scratch.path());
    test::ChildProcess child([&](test::ChildProcess::Steps& steps) {
        Log quiet;
        quiet.setStderr(false);
        Store store(save / "prefs.db", quiet);
        std::optional<sql::Database> reader;
        play(store, 78, [&] {
            if (!readerHoldsTheLog) return;
            reader.emplace(save / "prefs.db", 6);
            reader->exec("BEGIN");
            reader->exec("SELECT count(*) FROM prefs");
        });
        steps.say('x');
        pause();  // killed here, with the store open
    });
    ASSERT_TRUE(child.next());
    ASSERT_TRUE(WIFSIGNALED(child.kill()));
    const Files healthy = filesIn(save.path());
    ASSERT_TRUE(healthy.contains("prefs.db-wal")) << "the kill leaves the log file";
    damageEveryFile(healthy, expected);
}

INSTANTIATE_TEST_SUITE_P(WithAReaderOrNot, KilledStoreDamageTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EveryWriteSinceTheReadInTheLog" : "TheLastFewWritesInTheLog"; });

// A kill at any moment of a write, the copy's included, leaves that write whole or not at all,
// and the next start takes nothing for damage.
TEST_F(StoreDamageTest, AKillAtAnyMomentOfAWriteLeavesItWholeOrNoneAndIsNotTakenForDamage) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        test::TempDir save;
        test::ChildProcess child([&](test::ChildProcess::Steps& steps) {
            Log quiet;
            quiet.setStderr(false);
            Store store(save / "prefs.db", quiet);
            for (int i = 1;; ++i) {
                store.transaction([&] {
                    store.SetInt("NutCount", i);
                    store.SetInt("HighScore_1", i);
                    store.SetString("Daily.2027-01-01", std::to_string(i));
                });
                steps.say('x');
            }
        });
        const int acknowledged = 2 + static_cast<int>(rng() % 5);
        for (int i = 0; i < acknowledged; ++i) ASSERT_TRUE(child.next());
        usleep(static_cast<useconds_t>(rng() % 4000));
        child.kill();
        LogCapture capture(log);
        Store store(save / "prefs.db", log);
        const int nuts = store.GetInt("NutCount");
        EXPECT_GE(nuts, acknowledged) << "round " << round;
        EXPECT_EQ(store.GetInt("HighScore_1"), nuts) << "round " << round;
        EXPECT_EQ(store.GetString("Daily.2027-01-01"), std::to_string(nuts)) << "round " << round;
        EXPECT_FALSE(reportsTrouble(capture)) << "round " << round << ": " << capture.lines().front();
    }
}

}  // namespace
}  // namespace lg
