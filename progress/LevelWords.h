#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lg {

// A word sent and accepted in a level, with the points it paid.
struct PlayedWord {
    std::string word;  // upper case
    int points = 0;
    int powers = 0;  // power tiles among its letters
};

// The words of the level being played: those found, in the order played, and once the level has
// ended the best word the final board still held.
struct LevelWords {
    std::vector<PlayedWord> found;
    std::optional<PlayedWord> bestMissed;
    bool judged = false;  // bestMissed was looked for (it may have found none)
};

}  // namespace lg
