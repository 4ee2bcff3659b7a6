// What a power tile empties when its word is accepted.
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

namespace lg {

template <class InArea>
void Tile::emptyArea(InArea inArea) {
    BoardManager* board = BoardManager::instance();
    if (!board) return;
    const bool collectLetter = GameController::currentMode() == GameMode::Letter;
    for (int x = 0; x < board->xSize; ++x) {
        for (int y = 0; y < board->ySize; ++y) {
            if (!inArea(x, y)) continue;
            Tile* cell = board->tileAt(x, y);
            // Power tiles keep their letter (powers never fire one another), empty cells and closed
            // cells are left alone.
            if (!cell || cell->CharacterPower != 0 || !cell->render || !cell->render->sprite ||
                !cell->gameObject().activeSelf())
                continue;
            if (collectLetter && cell->render->sprite->name == board->targetLetter) --board->targetLetterCount;
            cell->render->sprite = nullptr;
        }
    }
}

void Tile::Power1(int x, int y) {
    emptyArea([x, y](int cx, int cy) { return cx >= x - 1 && cx <= x + 1 && cy >= y - 1 && cy <= y + 1; });
    if (BoardManager::instance()) BoardManager::instance()->events().powerFired(1, x, y, false);
}

void Tile::Power2(int x, int y) {
    const bool row = engine().random().Range(0, 2) == 1;
    if (row) emptyArea([y](int, int cy) { return cy == y; });
    else emptyArea([x](int cx, int) { return cx == x; });
    if (BoardManager::instance()) BoardManager::instance()->events().powerFired(2, x, y, row);
}

void Tile::Power3(int x, int y) {
    emptyArea([x, y](int cx, int cy) { return cx == x || cy == y; });
    if (BoardManager::instance()) BoardManager::instance()->events().powerFired(3, x, y, false);
}

}  // namespace lg
