// What a level end owes, noted with its stars and paid once: by the level end itself, or by the
// next start when the game was stopped in between.
#include <gtest/gtest.h>

#include <climits>

#include "engine/io/Log.h"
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

}  // namespace
}  // namespace lg
