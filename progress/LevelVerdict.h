#pragma once
#include <string>
#include <vector>

#include "formats/LevelFile.h"

namespace lg {

// Where a level stands against its two targets, with what the board counted.
struct TargetState {
    GameMode mode = GameMode::Score;
    std::vector<std::string> targets;  // the TARGET fields: the goal, then the stars needed
    int score = 0;
    int targetLetterCount = 0;  // letters still to collect (GameMode::Letter)
    int targetWordCount = 0;    // words still to make (GameMode::Words)
};

// The goal of the level's mode: the score reached, or nothing left to collect.
[[nodiscard]] bool mainTargetMet(const TargetState& state);
// The stars the level asks for.
[[nodiscard]] bool starTargetMet(const TargetState& state, int stars);
// Won exactly when both are met; a level of another mode (GameMode::Other) is never won.
[[nodiscard]] bool levelWon(const TargetState& state, int stars);

}  // namespace lg
