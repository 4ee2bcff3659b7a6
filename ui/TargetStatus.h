#pragma once
#include "progress/LevelVerdict.h"

namespace lg {

class BoardManager;

// The level's targets as the board counts them, for the verdict and the lost panel's marks.
[[nodiscard]] TargetState targetStatus(const BoardManager& board, int score);

}  // namespace lg
