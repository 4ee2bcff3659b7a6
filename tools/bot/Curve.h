#pragma once
// The difficulty curve the shipped levels are made for (docs/levels.md): the casual player's
// share of wins, from all of them on level 1 to a little over half on the last level, and the
// least any level may give.
#include <algorithm>

namespace lg::bot {

inline double casualWinRate(int level, int count) { return 1.0 - 0.45 * (level - 1) / std::max(1.0, count - 1.0); }
constexpr double kLeastCasualWins = 0.45;

}  // namespace lg::bot
