// Players who play as people do: a long word now and then, a target read or skipped, and on a run
// through the map boosters bought with the nuts a video pays and placed on a level that beat them.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"
#include "tools/bot/Games.h"
#include "tools/bot/Progress.h"

namespace lg::bot {
namespace {

// A board of long common words, refilled from common words: six- and seven-letter words are
// there to be found on most moves.
void writeLevel(const std::filesystem::path& folder, int number, const std::string& stars, const std::string& target, int mode = 0) {
    std::filesystem::create_directories(folder / "Levels");
    std::ofstream(folder / "Levels" / (std::to_string(number) + ".txt"))
        << "MODE " << mode << "\nPOS -2.4 -2.2\nSIZE 6/6\nLIMIT 0/14\nSTARS " << stars << "\nTARGET " << target
        << "\nWORDS PLANETS-GARDENS-STRANGE-TRAINED-MOUNTED-RESTING\n";
}

int longWords(const GameReport& g, std::size_t from) {
    int n = 0;
    for (const auto& w : g.words) n += w.size() >= from ? 1 : 0;
    return n;
}

TEST(PeopleTest, ALongWordComesOnTheShareOfMovesThePlayerFindsOne) {
    test::TempDir over;
    writeLevel(over.path(), 1, "10/20/30", "1/1");
    std::vector<GameAsk> asks;
    addGames(asks, 1, {kCasual, playerNumber("casual-six"), playerNumber("good-half")}, 1, 6);
    int moves[3] = {}, longOnes[3] = {};
    for (const auto& g : playAll(over.path(), asks, 3, {}, LG_TEST_DATA_DIR)) {
        ASSERT_TRUE(g.loaded);
        const int k = g.player == kCasual ? 0 : (g.player == playerNumber("casual-six") ? 1 : 2);
        moves[k] += g.moves;
        longOnes[k] += longWords(g, 6);
        EXPECT_EQ(longWords(g, 8), 0) << player(g.player).name << " reaches seven letters at most";
    }
    EXPECT_EQ(longOnes[0], 0) << "casual never plays six letters";
    // 84 moves each: a tenth is about 8, a half about 42 (fewer where the board holds none).
    EXPECT_GT(longOnes[1], 0);
    EXPECT_LT(longOnes[1], moves[1] / 4);
    EXPECT_GT(longOnes[2], 2 * longOnes[1]);
    EXPECT_LT(longOnes[2], moves[2] * 3 / 4);
}

TEST(PeopleTest, APlayerBlindToTheTargetCollectsFewerOfItsLetters) {
    test::TempDir over;
    writeLevel(over.path(), 1, "10/20/30", "999-T/1", 1);
    std::vector<GameAsk> asks;
    addGames(asks, 1, {playerNumber("adult"), playerNumber("heldout-blind")}, 1, 6);
    int aware = 0, blind = 0;
    for (const auto& g : playAll(over.path(), asks, 2, {}, LG_TEST_DATA_DIR)) {
        ASSERT_TRUE(g.loaded);
        (g.player == playerNumber("adult") ? aware : blind) += g.goalDone;
    }
    EXPECT_GT(aware, blind * 5 / 4) << "the start panel read: words with T first";
}

TEST(PeopleTest, ARunRetriesALevelAndAShopperSpendsAVideosNutsOnBoostersForTheNextTry) {
    test::TempDir over;
    writeLevel(over.path(), 1, "10/20/30", "10/1");
    writeLevel(over.path(), 2, "99990/99991/99992", "99990/1");  // never won
    const int shopper = playerNumber("beginner-shop");
    const auto runs = runAll(over.path(), {{shopper, 1, 2, 3}, {kBeginner, 1, 2, 3}}, 2, LG_TEST_DATA_DIR);
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& r : runs) {
        SCOPED_TRACE(player(r.player).name);
        ASSERT_EQ(r.levels.size(), 2u);
        EXPECT_TRUE(r.levels[0].passed);
        EXPECT_EQ(r.levels[0].tries, 1);
        EXPECT_FALSE(r.levels[1].passed);
        EXPECT_EQ(r.levels[1].tries, 3) << "it gives up after its tries";
        EXPECT_EQ(r.games, 4);
        EXPECT_FALSE(r.reachedEnd);
        EXPECT_EQ(r.stuckAt(), 2);
    }
    // The shopper: a video after each of the first two losses, 5 nuts (with level 1's 5) spent on
    // boosters, all of them placed on the next try.
    EXPECT_EQ(runs[0].levels[1].videos, 2);
    EXPECT_GE(runs[0].levels[1].boostersPlaced, 2);
    EXPECT_EQ(runs[0].levels[0].boostersPlaced, 0) << "no booster on a level won at the first try";
    EXPECT_EQ(runs[1].levels[1].videos, 0);
    EXPECT_EQ(runs[1].levels[1].boostersPlaced, 0) << "a player who does not shop";
}

TEST(PeopleTest, RunsAreSummedUpByLevel) {
    RunReport a{.player = 1, .seed = 1, .levels = {{1, 1, true}, {2, 3, true, true}, {3, 2, true}}, .games = 6, .reachedEnd = true};
    RunReport b{.player = 1, .seed = 2, .levels = {{1, 2, true}, {2, 20, false}}, .games = 22, .reachedEnd = false};
    RunReport other{.player = 2, .seed = 1, .levels = {{1, 9, true}}, .games = 9};
    const RunSummary s = summarizeRuns({a, b, other}, {1}, 3);
    EXPECT_EQ(s.runs, 2);
    EXPECT_EQ(s.reachedEnd, 1);
    EXPECT_EQ(s.medianTries, (std::vector<int>{2, 20, 2}));
    EXPECT_EQ(s.worstTries, (std::vector<int>{2, 20, 2}));
    EXPECT_EQ(s.boostedLevels, std::vector<int>{2});
    EXPECT_EQ(s.stuckLevels, std::vector<int>{2});
    EXPECT_EQ(s.medianGames, 6);
    EXPECT_DOUBLE_EQ(s.meanTries, (1 + 3 + 2 + 2) / 4.0);
}

}  // namespace
}  // namespace lg::bot
