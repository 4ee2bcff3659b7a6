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
// ended the best words the final board still held and the player did not play: of the common
// words (those the board's letters come from), which is what the player is offered, and of the
// whole dictionary, whose long rare words would only mock a player.
struct LevelWords {
    std::vector<PlayedWord> found;
    std::optional<PlayedWord> bestMissed;    // of the common words
    std::optional<PlayedWord> bestAnywhere;  // of the whole dictionary
    bool judged = false;                     // both were looked for (either may have found none)
};

}  // namespace lg
