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

void Tile::firePower(const PowerKind& power, int x, int y) {
    // Only a line draws (1: its row, 0: its column), so the other powers leave the board's draws as they were.
    const bool row = power.area == PowerArea::Line && engine().random().Range(0, 2) == 1;
    emptyArea([&](int cx, int cy) { return inPowerArea(power.area, x, y, cx, cy, row); });
    if (BoardManager::instance()) BoardManager::instance()->events().powerFired(power.number, x, y, row);
}

}  // namespace lg
