// The rule the shipped levels are made by: thresholds a typical word from every player's usual
// score, hard levels spread along the curve, and players who settle for less but never for less
// than the target.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"
#include "tools/bot/Curve.h"
#include "tools/bot/Fit.h"
#include "tools/bot/Games.h"
#include "tools/bot/Margins.h"

namespace lg::bot {
namespace {

// Two casual players a word apart and a beginner far below them.
const std::vector<Usual> kBunched = {{1, 1100, 60}, {2, 1130, 60}, {3, 700, 40}};

TEST(LevelRuleTest, ThresholdsKeepATypicalWordFromEveryUsualScore) {
    struct Case {
        const char* what;
        int got, want;
    };
    for (const Case& c : {
             Case{"within both casual players' reach", reachedBy(kBunched, {1, 2}, 10), 1040},
             Case{"beyond both", beyond(kBunched, {1, 2}, 10), 1190},
             Case{"within everyone's reach", reachedBy(kBunched, {1, 2, 3}, 10), 660},
             Case{"1120 moved down below both", keptAtOrBelow(kBunched, 1120, 10), 1040},
             Case{"1120 moved up beyond both", keptAtOrAbove(kBunched, 1120, 10), 1190},
             Case{"a kept value stays", keptAtOrBelow(kBunched, 900, 10), 900},
             // Usual scores a word apart chain: the way up passes all of them.
             Case{"a chain", keptAtOrAbove({{1, 1000, 60}, {2, 1090, 60}, {3, 1180, 60}}, 1000, 10), 1240},
             Case{"the nearest kept value between bounds", keptNear(kBunched, 1080, 900, 1100, 10), 1040},
             Case{"no room between bounds: the value itself", keptNear(kBunched, 1100, 1050, 1180, 10), 1100},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
    for (int v : {reachedBy(kBunched, {1, 2}, 10), beyond(kBunched, {1, 2}, 10), reachedBy(kBunched, {1, 2, 3}, 10)})
        EXPECT_TRUE(kept(kBunched, v)) << v;
}

TEST(LevelRuleTest, UsualScoresAreMediansAndAGoalIsWhatNineteenGamesInTwentyReach) {
    std::vector<GameReport> games;
    for (int i = 0; i < 20; ++i) {
        GameReport r;
        r.level = 4, r.player = 7, r.moves = 10;
        r.score = 1000 + 10 * i;      // 1000..1190: median 1100, 100 to 119 points a move
        r.goalDone = i == 0 ? 2 : 6;  // one game of twenty short of letters
        games.push_back(r);
    }
    GameReport elsewhere;
    elsewhere.level = 5, elsewhere.player = 7, elsewhere.score = 9999, elsewhere.moves = 1;
    games.push_back(elsewhere);
    const auto scores = usuals(games, 4, {7, 8}, false);
    ASSERT_EQ(scores.size(), 1u) << "a player with no games has no usual score";
    EXPECT_EQ(scores[0].median, 1100);
    EXPECT_EQ(scores[0].word, 110) << "the median points a move, to 10 points up";
    const auto counts = usuals(games, 4, {7}, true);
    EXPECT_EQ(counts[0].median, 6);
    EXPECT_EQ(counts[0].word, 0);
}

TEST(LevelRuleTest, HardLevelsFollowTheCurveBandByBand) {
    const int count = 50;
    const auto kinds = levelKinds(count);
    ASSERT_EQ(kinds.size(), 50u);
    for (int first = 1; first <= count; first += 10) {
        double aim = 0, easy = 0;
        for (int l = first; l < first + 10; ++l) {
            aim += casualWinRate(l, count) / 10;
            easy += kinds[static_cast<std::size_t>(l - 1)].hard ? 0 : 0.1;
        }
        EXPECT_NEAR(easy, aim, 0.1) << "levels " << first << " on";
    }
    int beyondLate = 0;
    for (int l = 1; l <= count; ++l) {
        const LevelKind& k = kinds[static_cast<std::size_t>(l - 1)];
        SCOPED_TRACE(l);
        if (l <= 10) {
            EXPECT_FALSE(k.hard);
            EXPECT_NE(k.third, ThirdStar::BeyondGood);
        }
        if (l > kBeginnerLevels || k.hard) {
            EXPECT_NE(k.third, ThirdStar::Casual) << "no third star casual players earn as a matter of course late, nor on a hard level";
        }
        beyondLate += l > 40 && k.third == ThirdStar::BeyondGood ? 1 : 0;
    }
    EXPECT_GE(beyondLate, 3) << "late third stars: earned by the good players on some levels only";
    EXPECT_LE(beyondLate, 7);
}

// A level's games: each player of a family scores from `low` up in steps of `step`.
void addScores(std::vector<GameReport>& games, int level, Family family, int low, int step, int each = 40) {
    int k = 0;
    for (int p : familyPlayers(family))
        for (int i = 0; i < each; ++i, ++k) {
            GameReport r;
            r.level = level, r.player = p, r.moves = 20;
            r.score = low + step * (k % each) + 5 * (k / each);  // the players a little apart
            r.goalDone = 3 + (k % each) / 4;                     // letters collected: 3 to 12
            games.push_back(r);
        }
}

double shareAtLeast(const std::vector<GameReport>& games, int level, Family f, int threshold, bool goal = false) {
    const auto v = scoresOf(games, level, familyPlayers(f), goal);
    return static_cast<double>(std::count_if(v.begin(), v.end(), [&](int x) { return x >= threshold; })) / static_cast<double>(v.size());
}

TEST(LevelRuleTest, TheFirstStarIsTheBeginnersTheWinTheCurvesAndTheThirdMastery) {
    const int count = 50;
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard level" : "an ordinary level");
        const int level = 30;
        std::vector<GameReport> games;
        addScores(games, level, Family::Beginner, 500, 10);
        addScores(games, level, Family::Adult, 1000, 25);
        addScores(games, level, Family::Good, 1600, 25);
        const FittedStars f = fitStars(level, count, 0, hard, games);
        const double win = adultWinRate(level, count, hard);
        // The beginners' lowest median is about 700: the first star well under it.
        int lowestMedian = 1 << 30;
        for (int p : familyPlayers(Family::Beginner)) lowestMedian = std::min(lowestMedian, summarize(games, level, p).medianScore);
        EXPECT_LE(f.stars[0], kFirstStarUnderMedian * lowestMedian);
        EXPECT_GE(f.stars[0], kFirstStarUnderMedian * lowestMedian - 10);
        for (int p : familyPlayers(Family::Beginner)) {
            const auto v = scoresOf(games, level, {p});
            EXPECT_GT(std::count_if(v.begin(), v.end(), [&](int x) { return x >= f.stars[0]; }), static_cast<long>(v.size() * 6 / 10))
                << player(p).name << " opens the next level in most games, no coin toss";
        }
        // Won with the second star, which the adults reach in the curve's share of their games.
        EXPECT_EQ(f.needed, 2);
        EXPECT_NEAR(shareAtLeast(games, level, Family::Adult, f.stars[1]), win, 0.03);
        // Mastery: far above the first, and beyond most adults' and good players' games.
        EXPECT_GE(f.stars[2], kThirdOverFirst * f.stars[0]);
        EXPECT_LE(shareAtLeast(games, level, Family::Adult, f.stars[2]), kAdultThreeStars);
        EXPECT_LE(shareAtLeast(games, level, Family::Good, f.stars[2]), kGoodThreeStars);
        EXPECT_GT(shareAtLeast(games, level, Family::Good, f.stars[2]), kGoodThreeStars - 0.1) << "but within reach of the good players";
        EXPECT_EQ(shareAtLeast(games, level, Family::Beginner, f.stars[2]), 0.0);
    }
}

TEST(LevelRuleTest, AnEarlyLevelIsWonByItsFirstStarAndALettersLevelByItsCount) {
    const int count = 50;
    {
        // Level 3: the adults barely above the beginners, the win on the first star, lowered
        // to what the curve asks of the adults.
        std::vector<GameReport> games;
        addScores(games, 3, Family::Beginner, 600, 10);
        addScores(games, 3, Family::Adult, 560, 10);
        addScores(games, 3, Family::Good, 900, 20);
        const FittedStars f = fitStars(3, count, 0, false, games);
        EXPECT_EQ(f.needed, 1);
        EXPECT_GE(shareAtLeast(games, 3, Family::Adult, f.stars[0]), adultWinRate(3, count, false));
        EXPECT_LT(f.stars[0], f.stars[1]);
        EXPECT_LT(f.stars[1], f.stars[2]);
    }
    {
        std::vector<GameReport> chase;
        addScores(chase, 20, Family::Adult, 1000, 10);
        GameReport strong;
        strong.level = 20, strong.player = kStrong, strong.goalDone = 30;
        chase.push_back(strong);
        const int goal = fitGoal(20, count, 1, false, chase);
        EXPECT_NEAR(shareAtLeast(chase, 20, Family::Adult, goal, true), adultWinRate(20, count, false), 0.1);
        strong.goalDone = 4;
        chase.push_back(strong);
        EXPECT_EQ(fitGoal(20, count, 1, false, chase), 4) << "never more than the strong player's fewest";
        EXPECT_EQ(fitStars(20, count, 1, false, chase).needed, 1) << "a letters level is won by its count";
    }
}

// A words level that always asks for a word of four letters: a player who settles for shorter
// words or one of its few best still plays the four-letter word the target asks for.
TEST(LevelRuleTest, APlayerWhoSettlesStillPlaysForTheTarget) {
    test::TempDir over;
    std::filesystem::create_directories(over / "Levels");
    std::ofstream(over / "Levels/1.txt") << "MODE 2\nPOS -1.9 -1.75\nSIZE 5/5\nLIMIT 0/12\nSTARS 10/20/30\nTARGET 999-4/1\n"
                                            "WORDS STONE-HEART-PLANE-CRIME-BOUND\n";
    std::vector<GameAsk> asks;
    addGames(asks, 1, {kBeginner, playerNumber("beginner-few"), playerNumber("casual-mixed")}, 1, 2);
    const auto games = playAll(over.path(), asks, 2, {}, LG_TEST_DATA_DIR);
    for (const auto& g : games) {
        SCOPED_TRACE(player(g.player).name);
        ASSERT_TRUE(g.loaded);
        EXPECT_GE(g.goalDone, g.moves - g.deadMoves - 1) << "a word of four letters on (nearly) every move";
    }
}

}  // namespace
}  // namespace lg::bot
