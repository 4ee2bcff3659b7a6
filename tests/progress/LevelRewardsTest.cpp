// What a level end owes, noted with its stars and paid once: by the level end itself, or by the
// next start when the game was stopped in between.
#include <gtest/gtest.h>

#include <climits>

#include "engine/io/Log.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "progress/LevelRewards.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

class LevelRewardsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Log log;
    std::unique_ptr<Store> store;
    void SetUp() override {
        log.setStderr(false);
        store = std::make_unique<Store>(dir / "prefs.db", log);
    }
};

TEST_F(LevelRewardsTest, WhatIsOwedIsPaidOnceWonOrLost) {
    struct Case {
        LevelEndOwed owed;
        int nuts, effect1, effect3, question, best;
    };
    const Case cases[] = {
        {{4, 120, true, {1, 2, 0, 1}}, 5, 2, 1, 1, 120},
        {{4, 90, false, {1, 2, 0, 1}}, 0, 0, 0, 0, 90},  // a lost level: the best score only
        {{4, 60, true, {}}, 5, 0, 0, 0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a level end of " << c.best << " points");
        store->DeleteAll();
        oweLevelEnd(*store, c.owed);
        ASSERT_EQ(owedLevelEnd(*store), c.owed);
        EXPECT_EQ(settleLevelEnd(*store), c.owed);
        EXPECT_FALSE(settleLevelEnd(*store)) << "paid once";
        EXPECT_FALSE(owedLevelEnd(*store));
        EXPECT_EQ(store->GetInt(keys::NutCount), c.nuts);
        EXPECT_EQ(store->GetInt(keys::Effect1Count), c.effect1);
        EXPECT_EQ(store->GetInt(keys::Effect3Count), c.effect3);
        EXPECT_EQ(store->GetInt(keys::QuestionCount), c.question);
        EXPECT_EQ(store->GetInt(keys::HighScore(4)), c.best);
    }
    // A lower score leaves the best score alone; an unreadable note owes nothing and goes.
    oweLevelEnd(*store, {4, 10, false, {}});
    settleLevelEnd(*store);
    EXPECT_EQ(store->GetInt(keys::HighScore(4)), 60);
    store->SetString("PendingLevelEnd", "garbage");
    EXPECT_FALSE(settleLevelEnd(*store));
    EXPECT_FALSE(store->HasKey("PendingLevelEnd"));
}

TEST_F(LevelRewardsTest, CountersStopAtTheLargestIntInsteadOfWrapping) {
    store->SetInt(keys::NutCount, INT_MAX - 2);
    oweLevelEnd(*store, {1, 30, true, {}});
    settleLevelEnd(*store);
    EXPECT_EQ(store->GetInt(keys::NutCount), INT_MAX);
    addToCounter(*store, keys::NutCount, 5);
    EXPECT_EQ(store->GetInt(keys::NutCount), INT_MAX);
    store->SetInt(keys::QuestionCount, INT_MIN + 1);
    addToCounter(*store, keys::QuestionCount, -5);
    EXPECT_EQ(store->GetInt(keys::QuestionCount), INT_MIN);
}

// Values written by something other than the game (an edited file, an old bug): each is held in
// its range once, and the log names its key.
TEST_F(LevelRewardsTest, SavedValuesOutOfRangeAreHeldInRangeAndNamed) {
    store.reset();
    struct Case {
        const char* key;
        long long stored;
        int read;
    };
    const Case cases[] = {
        {"NutCount", 4294967301LL, INT_MAX},
        {"Effect1Count", 2147483648LL, INT_MAX},
        {"QuestionCount", -5, 0},
        {"Level.001.StarsCount", 9, 3},
        {"Level.002.StarsCount", -1, 0},
        {"HighScore_3", -7, 0},
        {"Level.003.StarsCount", 2, 2},
        {"Sound", 5, 5},
        {"SomethingElse", -9999999999LL, INT_MIN},
        // The statistics count up from 0 like the counters they sit beside.
        {"Stats.WordsFound", -3, 0},
        {"Stats.NutsSpent", -40, 0},
        {"Level.004.Won", -1, 0},
        {"Stats.LettersFound", 17, 17},
    };
    // A file another program made, without this store's record of its values.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db.copy"}) std::filesystem::remove(dir / name);
    {
        sql::Database db(dir / "prefs.db", 6);
        db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        auto insert = db.prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, 0, ?2)");
        for (const Case& c : cases) {
            insert.reset();
            insert.bind(1, std::string_view(c.key)).bind(2, std::int64_t{c.stored});
            insert.step();
        }
    }
    LogCapture seen(log);
    Store reopened(dir / "prefs.db", log);
    const auto said = keepSavedValuesInRange(reopened);
    for (const Case& c : cases) {
        EXPECT_EQ(reopened.GetInt(c.key, 12345), c.read) << c.key;
        const bool outOfInt = c.stored > INT_MAX || c.stored < INT_MIN;
        const bool named = std::any_of(said.begin(), said.end(), [&](const std::string& l) { return l.find(c.key) != std::string::npos; });
        EXPECT_EQ(named || (outOfInt && seen.contains(std::string("Saved value ") + c.key)), c.read != c.stored) << c.key;
    }
    EXPECT_TRUE(keepSavedValuesInRange(reopened).empty()) << "written back: nothing to hold the next time";
}

// The key a level's stars are saved under, for levels of every number's width: what the map
// writes is what the range check holds (and saves of earlier versions keep their stars).
TEST_F(LevelRewardsTest, EveryLevelsStarsKeyIsHeldInRange) {
    EXPECT_EQ(keys::levelStars(7), "Level.007.StarsCount");
    EXPECT_EQ(keys::levelStars(1234), "Level.1234.StarsCount");
    EXPECT_EQ(keys::level(7, keys::Won), "Level.007.Won");
    for (int level : {1, 42, 999, 1000, 123456}) {
        SCOPED_TRACE(level);
        store->SetInt(keys::levelStars(level), 7);
        store->SetInt(keys::level(level, keys::Won), -2);
    }
    keepSavedValuesInRange(*store);
    for (int level : {1, 42, 999, 1000, 123456}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(store->GetInt(keys::levelStars(level), 0), 3);
        EXPECT_EQ(store->GetInt(keys::level(level, keys::Won), 99), 0);
    }
}

}  // namespace
}  // namespace lg
