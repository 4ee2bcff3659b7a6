#pragma once
#include <string>

namespace lg {

class Tile;

// What the board tells the level around it, and nothing more: it notifies, it never asks. The
// board knows its cells, letters, powers and targets; checking a word, the refill, the score,
// the moves, the star bar and the panels belong to the level's flow, which listens here and
// calls the board for what it needs.
class BoardEvents {
public:
    virtual ~BoardEvents() = default;

    // A tile was touched (the touch handler of every tile).
    virtual void tileTouched(Tile& tile) = 0;
    // A power tile at (x, y) fired and emptied its area: power 1 its block, 2 its row (row set)
    // or its column, 3 its row and its column.
    virtual void powerFired(int power, int x, int y, bool row) = 0;

    // The letter supply moves on to the next word of the shared list (the word row shows it).
    virtual void nextWordShown(const std::string& word) = 0;

    // Lines of the level file whose values belong to the level around the board, as they are read.
    virtual void moveLimitRead(int moves) = 0;  // LIMIT
    virtual void starsRead() = 0;               // STARS: the thresholds are on the board now
    // The level file was read and the board built.
    virtual void levelLoaded() = 0;
    // The level cannot be played: the file is missing or breaks a rule.
    virtual void levelRefused(const std::string& file, const std::string& details) = 0;
};

}  // namespace lg
