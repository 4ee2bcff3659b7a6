#pragma once
// The targets and star thresholds of a level, fitted to the players' games (docs/levels.md): the
// first star under every beginner's usual score, the win where the curve puts the everyday
// adults, and the third star beyond most adults' and good players' games.
#include <vector>

#include "tools/bot/LevelBot.h"

namespace lg::bot {

// The highest value that at least `share` of the values reach (0 for none).
int reachedInShare(std::vector<int> values, double share);

// The count a letters or words level asks for (mode 1 or 2), from games that chased it all game.
int fitGoal(int level, int count, int mode, bool hard, const std::vector<GameReport>& chase);

struct FittedStars {
    int stars[3] = {1, 2, 3};
    int needed = 1;  // the stars that win the level
};
// The stars of a level (mode 0 score, 1 letters, 2 words), from games with its goal in place.
FittedStars fitStars(int level, int count, int mode, bool hard, const std::vector<GameReport>& games);

}  // namespace lg::bot
