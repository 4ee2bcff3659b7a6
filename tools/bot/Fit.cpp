#include "tools/bot/Fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "tools/bot/Curve.h"
#include "tools/bot/Games.h"
#include "tools/bot/Margins.h"

namespace lg::bot {

namespace {

// Each star asks for at least this much more than the one before.
constexpr double kStarGap = 1.08;
int spaced(int v) { return ceilTo(static_cast<int>(std::ceil(v * kStarGap)), 10); }

int lowestMedian(const std::vector<GameReport>& reports, int level, const std::vector<int>& group) {
    int out = std::numeric_limits<int>::max();
    for (int p : group)
        if (!scoresOf(reports, level, {p}).empty()) out = std::min(out, summarize(reports, level, p).medianScore);
    return out == std::numeric_limits<int>::max() ? 0 : out;
}

double shareAtLeast(const std::vector<int>& v, int threshold) {
    if (v.empty()) return 0;
    return static_cast<double>(std::count_if(v.begin(), v.end(), [&](int x) { return x >= threshold; })) / static_cast<double>(v.size());
}

}  // namespace

int reachedInShare(std::vector<int> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end(), std::greater<>());
    const double k = std::clamp(std::ceil(share * static_cast<double>(v.size())) - 1, 0.0, static_cast<double>(v.size() - 1));
    return v[static_cast<std::size_t>(k)];
}

// Letters: what the everyday adults collect in the share of their games the curve asks them to
// win (the letters a board brings decide it). Words of a length: an adult makes one on nearly
// every move, so the count is a part of what the adults make in nineteen games of twenty, from
// 40% of it at first to 60% late, which leaves moves to play for points; the level is won by its
// stars. Never more than the strong player's fewest.
int fitGoal(int level, int count, int mode, bool hard, const std::vector<GameReport>& chase) {
    const auto counts = scoresOf(chase, level, familyPlayers(Family::Adult), true);
    const double d = (level - 1) / std::max(1.0, count - 1.0);
    int goal = mode == 1 ? reachedInShare(counts, adultWinRate(level, count, hard))
                         : static_cast<int>(std::lround((0.4 + 0.2 * d) * reachedInShare(counts, 0.95)));
    if (const auto strong = scoresOf(chase, level, {kStrong}, true); !strong.empty())
        goal = std::min(goal, *std::min_element(strong.begin(), strong.end()));
    return std::max(1, goal);
}

FittedStars fitStars(int level, int count, int mode, bool hard, const std::vector<GameReport>& games) {
    const auto adultScores = scoresOf(games, level, familyPlayers(Family::Adult)),
               goodScores = scoresOf(games, level, familyPlayers(Family::Good));
    const double win = adultWinRate(level, count, hard);
    // The first star opens the next level: well under every beginner's usual score.
    int first = std::max(10, floorTo(static_cast<int>(kFirstStarUnderMedian * lowestMedian(games, level, familyPlayers(Family::Beginner))), 10));
    int second = 0, needed = 1;
    if (mode != 1) {
        // A score or words level is won by the score the adults reach in the curve's share of
        // their games: by the first star where that is about where it sits (always on the first
        // five levels), by the second otherwise.
        const int winScore = floorTo(reachedInShare(adultScores, win), 10);
        if (winScore <= first) first = std::max(10, winScore);
        else if (level > 5 && shareAtLeast(adultScores, first) > win + 0.05 && winScore >= spaced(first)) second = winScore, needed = 2;
    }
    // The third star marks mastery: well above the first, beyond most adults' and good players' games.
    int third = std::max({ceilTo(static_cast<int>(std::ceil(kThirdOverFirst * first)), 10), ceilTo(reachedInShare(adultScores, kAdultThreeStars), 10) + 10,
                          ceilTo(reachedInShare(goodScores, kGoodThreeStars), 10) + 10});
    if (second) {
        third = std::max(third, spaced(second));
    } else {
        // Between the other two, as near the middle as the gaps allow.
        second = std::clamp(roundTo(static_cast<int>(std::sqrt(1.0 * first * third)), 10), spaced(first),
                            std::max(spaced(first), floorTo(static_cast<int>(third / kStarGap), 10)));
        third = std::max(third, spaced(second));
    }
    FittedStars out;
    out.stars[0] = first, out.stars[1] = second, out.stars[2] = third;
    out.needed = needed;
    return out;
}

}  // namespace lg::bot
