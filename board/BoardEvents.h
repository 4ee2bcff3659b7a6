#pragma once
#include <string>

#include "engine/core/Routine.h"

namespace lg {

class Tile;

// What the board tells the level around it. The board knows its cells, letters, powers and
// targets; checking a word, the score, the moves, the star bar and the panels belong to the
// level's flow, which listens here. The board's own operations that cross into those (the touch
// on a tile, submitting and checking a word, the refill, the star bar) hand over to it.
class BoardEvents {
public:
    virtual ~BoardEvents() = default;

    // The touch handler of every tile.
    virtual void tileTouched(Tile& tile) = 0;
    // Tile.ClearWordMatches: submits the word, starts the refill if it was accepted.
    virtual void ClearWordMatches(Tile& tile) = 0;
    // Tile.ClearMatch: checks the word, empties its tiles and fires their powers if accepted.
    virtual void ClearMatch(Tile& tile) = 0;
    // BoardManager.FindNullTiles: the refill of emptied cells and the bookkeeping after it.
    virtual Routine FindNullTiles() = 0;
    // BoardManager.UpdateBar: the star bar from the current score.
    virtual void UpdateBar() = 0;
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
