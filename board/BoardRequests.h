#pragma once
#include "board/WordVerdict.h"
#include "engine/core/Routine.h"

namespace lg {

class Tile;

// The word's steps that the board's named entry points (Tile::ClearWordMatches and ClearMatch,
// BoardManager::FindNullTiles and UpdateBar) hand to the level's flow, which carries them out.
// Kept apart from BoardEvents, which only notifies: the game's own code never asks through here
// (the flow runs its steps itself), so a word's trip makes no round trip through these.
class BoardRequests {
public:
    virtual ~BoardRequests() = default;

    // Sends the word from this tile: checked, and if accepted emptied and the refill started.
    virtual void ClearWordMatches(Tile& tile) = 0;
    // Checks the word: an accepted word's tiles are emptied and their powers fired.
    virtual WordVerdict ClearMatch() = 0;
    // The refill of the empty cells and the bookkeeping after it.
    virtual Routine FindNullTiles() = 0;
    // The star bar from the current score.
    virtual void UpdateBar() = 0;
};

}  // namespace lg
