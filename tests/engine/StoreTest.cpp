// The persistent store: values by key, durability against a killed process, damaged files.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Log.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

// Checks that a store gives back by key what was written, through reopening, a killed process, a
// full disk and broken files. To see what reached the disk, a test opens another Store on the same
// path, since the first could answer from memory. Cases in which a process dies or runs out of
// disk space use a child process, which reports by steps or by its exit status. The captured log
// tells whether the store took a file for damaged or could not write at all.
class StoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Log log;
    void SetUp() override { log.setStderr(false); }
};

TEST_F(StoreTest, ReadsWithDefaultsAndKeepsIntsAndStringsApart) {
    Store store(dir / "prefs.db", log);
    EXPECT_EQ(store.GetInt("NutCount"), 0);
    EXPECT_EQ(store.GetInt("NutCount", 7), 7);
    EXPECT_FALSE(store.HasKey("NutCount"));
    store.SetInt("NutCount", 12);
    store.SetString("Name", "grove");
    EXPECT_TRUE(store.HasKey("NutCount"));
    EXPECT_EQ(store.GetInt("NutCount", 7), 12);
    EXPECT_EQ(store.GetString("Name"), "grove");
    EXPECT_EQ(store.GetString("NutCount", "none"), "none") << "an int key read as text gives the default";
    EXPECT_EQ(store.GetInt("Name", -1), -1);
    // Writing the other type replaces the value and its type: the key is now text, and reading it
    // as an int gives the default instead of the earlier 12.
    store.SetString("NutCount", "text now");
    EXPECT_EQ(store.GetInt("NutCount", -1), -1);
    store.DeleteKey("Name");
    EXPECT_FALSE(store.HasKey("Name"));
    EXPECT_EQ(store.all().size(), 1u);
}

TEST_F(StoreTest, ValuesSurviveReopening) {
    {
        // The inner block closes this store before the next one opens. The deleted key is part of
        // the check: a removal has to last just as a value does.
        Store store(dir / "prefs.db", log);
        store.SetInt("Level.001.StarsCount", 3);
        store.SetInt("Sound", 1);
        store.DeleteKey("Sound");
        store.SetString("Sprite", "bird");
    }
    Store again(dir / "prefs.db", log);
    EXPECT_EQ(again.GetInt("Level.001.StarsCount"), 3);
    EXPECT_FALSE(again.HasKey("Sound"));
    EXPECT_EQ(again.GetString("Sprite"), "bird");
}

TEST_F(StoreTest, EveryWriteIsDurableWhenTheCallReturnsEvenIfTheProcessIsKilled) {
    test::ChildProcess child([&](test::ChildProcess::Steps& steps) {
        Log quiet;
        quiet.setStderr(false);
        Store store(dir / "prefs.db", quiet);
        for (int i = 1; i <= 50; ++i) {
            store.SetInt("NutCount", i);
            store.SetString("Last", std::to_string(i));
            // Said after both writes have returned, so a step the parent receives stands for a
            // finished pair. Said any earlier, it would prove nothing about durability.
            steps.say('x');
        }
        // Keeps the store from being closed in the normal way, which could write out values that
        // the calls themselves had not.
        pause();  // killed here, with the database still open
    });
    for (int ticks = 0; ticks < 50; ++ticks) ASSERT_TRUE(child.next()) << "the child wrote " << ticks;
    ASSERT_TRUE(WIFSIGNALED(child.kill()));

    Store store(dir / "prefs.db", log);
    EXPECT_EQ(store.GetInt("NutCount"), 50);
    EXPECT_EQ(store.GetString("Last"), "50");
}

TEST_F(StoreTest, DamagedFileIsSetAsideReportedAndReplaced) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // With the zero byte added below, these 15 characters make the 16-byte mark that begins an
    // SQLite file. The second case thus looks like a database at first and fails further in. The
    // zero is added as a string of its own because a literal converted to std::string would end at
    // it.
    const std::string header = "SQLite format 3";
    for (const Case& c : {Case{"not a database", "this is not a database at all, just some text\n"},
                          Case{"damaged pages", header + std::string(1, '\0') + std::string(4096, '\xAB')}}) {
        test::TempDir d;
        { std::ofstream(d / "prefs.db", std::ios::binary) << c.bytes; }
        LogCapture capture(log);
        Store store(d / "prefs.db", log);
        EXPECT_TRUE(capture.contains("Saved data file")) << c.what;
        EXPECT_TRUE(capture.contains("is damaged")) << c.what;
        EXPECT_EQ(store.GetInt("NutCount", 5), 5) << c.what;
        store.SetInt("NutCount", 9);
        // Opened while the first store is still open, so the 9 has to be on disk without the help
        // of a close.
        Store reopened(d / "prefs.db", log);
        EXPECT_EQ(reopened.GetInt("NutCount"), 9) << c.what << ": the fresh store works";
        int asideFiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(d.path()))
            if (entry.path().filename().string().starts_with("prefs.db.damaged-")) {
                ++asideFiles;
                std::ifstream in(entry.path(), std::ios::binary);
                std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, c.bytes) << c.what << ": the damaged file is kept as it was";
            }
        // Exactly one: opening the replaced file again must not set anything aside a second time.
        EXPECT_EQ(asideFiles, 1) << c.what;
    }
}

// A file whose table is not the store's would refuse every write for ever: it counts as damaged.
TEST_F(StoreTest, ATableOfTheWrongShapeIsDamage) {
    // The first has the column names but no primary key, the second is a view that can be read,
    // even giving NutCount as 7, but not written, and the third has other columns. Being readable
    // is therefore not enough for a table to be accepted.
    for (const char* schema : {"CREATE TABLE prefs(key TEXT, kind INTEGER, value)",
                               "CREATE TABLE other(x); CREATE VIEW prefs AS SELECT 'NutCount' AS key, 0 AS kind, 7 AS value",
                               "CREATE TABLE prefs(name TEXT PRIMARY KEY, value)"}) {
        test::TempDir d;
        { sql::Database(d / "prefs.db", 6).exec(schema); }
        LogCapture capture(log);
        Store store(d / "prefs.db", log);
        EXPECT_TRUE(capture.contains("is damaged")) << schema;
        store.SetInt("NutCount", 3);
        EXPECT_TRUE(store.saving()) << schema;
        Store reopened(d / "prefs.db", log);
        EXPECT_EQ(reopened.GetInt("NutCount"), 3) << schema << ": the fresh store works";
    }
}

// The disk, not the file, is the problem: a full disk (here: a process that may not grow any
// file) keeps the healthy file as it is, plays on with its values in memory, and writes them
// out once there is room again.
TEST_F(StoreTest, AFullDiskKeepsTheHealthyFileAndWritesOnceThereIsRoom) {
    {
        Store store(dir / "prefs.db", log);
        store.SetInt("NutCount", 42);
        store.SetInt("Level.001.StarsCount", 3);
    }
    test::ChildProcess child([&](test::ChildProcess::Steps&) {
        // By default this signal ends a process that writes past its file size limit. Ignored, it
        // lets the write fail with an error instead, which the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        // Just the soft limit drops to 0. The hard limit stays, so the process may raise the soft
        // one again later. Reading is not limited, which is why 42 can still be loaded.
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        Log quiet;
        quiet.setStderr(false);
        LogCapture capture(quiet);
        Store store(dir / "prefs.db", quiet);
        // The parent sees no more of the child than its exit status, so each check has a code of
        // its own that names the step that failed.
        if (store.GetInt("NutCount") != 42) _exit(10);  // the player keeps what the file holds
        if (store.saving()) _exit(11);
        if (!capture.contains("in memory only")) _exit(12);
        if (capture.contains("damaged")) _exit(13);
        store.SetInt("NutCount", 47);
        // While the disk is full a retry has to fail as well, and 47 stays in memory. After the
        // limit is lifted, the retry below writes it, and the parent finds it in the file.
        if (store.saving() || store.retry()) _exit(14);
        setrlimit(RLIMIT_FSIZE, &limit);  // room again
        if (!store.retry()) _exit(15);
    });
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.damaged-")) << "nothing was set aside";
    Store store(dir / "prefs.db", log);
    EXPECT_EQ(store.GetInt("NutCount"), 47);
    EXPECT_EQ(store.GetInt("Level.001.StarsCount"), 3);
}

// Several writes made one: after a transaction all of them are on disk, and a value written
// meanwhile is read back at once.
TEST_F(StoreTest, ATransactionWritesItsValuesTogether) {
    Store store(dir / "prefs.db", log);
    store.transaction([&] {
        store.SetInt("NutCount", 5);
        store.SetInt("Effect1Count", 1);
        EXPECT_EQ(store.GetInt("NutCount"), 5);
        // A transaction inside another is allowed and follows the order of the calls: the key set
        // by the outer one is gone at the end.
        store.transaction([&] { store.DeleteKey("Effect1Count"); });
    });
    Store again(dir / "prefs.db", log);
    EXPECT_EQ(again.GetInt("NutCount"), 5);
    EXPECT_FALSE(again.HasKey("Effect1Count"));
}

// Damaged bytes anywhere in a store file: it opens (or is set aside) and takes writes, never crashes.
TEST_F(StoreTest, RandomlyDamagedFilesNeverCrashTheStore) {
    {
        Store store(dir / "prefs.db", log);
        for (int i = 0; i < 40; ++i) store.SetInt("Key" + std::to_string(i), i);
        store.SetString("Sprite", "1");
    }
    // Read after the store above has closed, since until then recent writes may sit in the log
    // file beside it.
    std::ifstream in(dir / "prefs.db", std::ios::binary);
    const std::string healthy((std::istreambuf_iterator<char>(in)), {});
    std::mt19937 rng(99);
    for (int round = 0; round < 60; ++round) {
        test::TempDir d;
        std::string bytes = healthy;
        // Changes 1 to 8 bytes, and the fixed seed gives the same damage on every run. Just
        // prefs.db goes into the new folder, without the copy a store keeps beside it, so old
        // values may be lost and are not checked.
        for (int n = 1 + static_cast<int>(rng() % 8); n > 0; --n) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        { std::ofstream(d / "prefs.db", std::ios::binary) << bytes; }
        Store store(d / "prefs.db", log);
        (void)store.all();
        store.SetInt("NutCount", round);
        EXPECT_EQ(store.GetInt("NutCount"), round);
    }
}

TEST_F(StoreTest, UnwritableFolderKeepsValuesInMemoryAndSaysSo) {
    { std::ofstream(dir / "blocker") << "a file where a folder should be"; }
    LogCapture capture(log);
    // A file in the folder's place stops root too, which missing permissions would not.
    Store store(dir / "blocker" / "prefs.db", log);
    store.SetInt("NutCount", 4);
    EXPECT_EQ(store.GetInt("NutCount"), 4);
    EXPECT_TRUE(capture.contains("in memory only"));
    EXPECT_TRUE(capture.contains((dir / "blocker").string() + " cannot be made (Not a directory)")) << "the true reason";
}

}  // namespace
}  // namespace lg
