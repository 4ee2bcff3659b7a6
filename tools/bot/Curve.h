#pragma once
// The difficulty curve the shipped levels are made for (docs/levels.md), and the checks that hold
// on every level.
//
// Every threshold sits a typical word away from each player's usual result, so a level is either
// within a family's reach or beyond it, never a coin toss decided by how exactly a player picks
// its words. The curve then comes from which levels are beyond the casual players: spread out so
// that over any ten levels the casual players win the share casualWinRate gives, from all of
// them on level 1 to a little over half on the last.
#include <algorithm>
#include <vector>

namespace lg::bot {

inline double casualWinRate(int level, int count) { return 1.0 - 0.45 * (level - 1) / std::max(1.0, count - 1.0); }

// Where a level's third star sits: within the casual players' reach, the good players', or
// beyond the good players'.
enum class ThirdStar {
    Casual,
    Good,
    BeyondGood
};

struct LevelKind {
    bool hard = false;  // won only with two stars, the second beyond the casual players
    ThirdStar third = ThirdStar::Good;
};

// Each level's kind, the levels spread out evenly: a level is hard once the casual players'
// wins so far would run ahead of the curve by half a level or more. The third star is within the
// casual players' reach on half of level 1's games, falling to none by level 20; beyond the good
// players' on none at first, rising to half of the levels at the end.
inline std::vector<LevelKind> levelKinds(int count) {
    std::vector<LevelKind> out;
    double hardOwed = 0, casualOwed = 0, beyondOwed = 0;
    for (int level = 1; level <= count; ++level) {
        const double d = (level - 1) / std::max(1.0, count - 1.0);
        LevelKind k;
        hardOwed += 1 - casualWinRate(level, count);
        if (hardOwed >= 0.5) k.hard = true, hardOwed -= 1;
        casualOwed += std::max(0.0, 0.5 * (1 - d / 0.4));
        beyondOwed += 0.5 * d;
        if (!k.hard && casualOwed >= 0.5) k.third = ThirdStar::Casual, casualOwed -= 1;
        else if (beyondOwed >= 0.5) k.third = ThirdStar::BeyondGood, beyondOwed -= 1;
        out.push_back(k);
    }
    return out;
}

// The curve the levels are fitted to: the everyday adult's (Family::Adult) wins on a first try,
// about 95% on level 1 falling to about 55% on the last, and 40% on a hard level.
inline double adultWinRate(int level, int count, bool hard) {
    return hard ? 0.40 : 0.95 - 0.40 * (level - 1) / std::max(1.0, count - 1.0);
}
// The first star opens the next level: it sits this far under the lowest median of the
// beginners, so that none of them meets it as a coin toss.
constexpr double kFirstStarUnderMedian = 0.85;
// Stars mark mastery: the third at least this far above the first, and beyond the everyday
// adults in all but this share of their games, the good players in all but this share.
constexpr double kThirdOverFirst = 1.35;
constexpr double kAdultThreeStars = 0.25;
constexpr double kGoodThreeStars = 0.55;

// No walls: the first star (it opens the next level) is earned by the casual players in at
// least half their games on every level, and by the beginners in a third of theirs (a beginner
// who misses it tries again, with boosters).
constexpr double kLeastCasualFirstStars = 0.5;
constexpr double kLeastBeginnerFirstStars = 1.0 / 3;
constexpr int kBeginnerLevels = 20;
// A held-out player's family is named when their win rates on a level differ by more than this.
constexpr double kHeldOutGap = 0.25;
// The casual players' wins over ten levels stay this near the curve.
constexpr double kBandGap = 0.15;

}  // namespace lg::bot
