/*
 * Picks one free tile per letter before changing any, so a board with too few stays as it was.
 */
#pragma once
// The benchmarks' player: puts a known word on open cells spread over the board and submits it.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"

namespace lg::bench {

inline void playWord(BoardManager& board, const std::string& word, int round) {
    std::vector<Tile*> cells;
    for (int i = 0; cells.size() < word.size() && i < board.xSize * board.ySize; ++i) {
        // On 25 cells in round 1, i = 0, 1, 2 gives cells 3, 10 and 17. When the cell count is a
        // multiple of 7 the indexes repeat, and the find below drops the repeats.
        const int index = (i * 7 + round * 3) % (board.xSize * board.ySize);
        Tile* t = board.tileAt(index % board.xSize, index / board.xSize);
        if (t && t->gameObject().activeSelf() && t->CharacterPower == 0 && !t->letter().empty() &&
            std::find(cells.begin(), cells.end(), t) == cells.end())
            cells.push_back(t);
    }
    if (cells.size() < word.size()) return;
    for (std::size_t i = 0; i < word.size(); ++i) cells[i]->showSprite(board.spriteForCharacter(word[i]));
    for (Tile* t : cells) t->OnMouseDown();
    cells.front()->OnMouseDown();
}

}  // namespace lg::bench
