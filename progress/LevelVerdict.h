#pragma once
#include <string>
#include <vector>

namespace lg {

// Where a level stands against its two targets, with what the board counted.
struct TargetState {
    std::string mode;                  // the game mode: "0" a score, "1" a letter, "2" words of a length
    std::vector<std::string> targets;  // the TARGET fields: the goal, then the stars needed
    int score = 0;
    int targetLetterCount = 0;  // letters still to collect (mode "1")
    int targetWordCount = 0;    // words still to make (mode "2")
};

// The goal of the level's mode: the score reached, or nothing left to collect.
[[nodiscard]] bool mainTargetMet(const TargetState& state);
// The stars the level asks for.
[[nodiscard]] bool starTargetMet(const TargetState& state, int stars);
// Won exactly when both are met; a mode other than "0", "1" and "2" is never won.
[[nodiscard]] bool levelWon(const TargetState& state, int stars);

}  // namespace lg
