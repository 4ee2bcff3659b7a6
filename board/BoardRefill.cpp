// The board's part of the refill: which cells are empty, the letters for them, the collect counts.
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"

namespace lg {

// Does nothing while the supply is long enough, so supplyLetters can call it after each fetch.
void BoardManager::topUpSupply(int wanted) {
    if (static_cast<int>(levelCharacters.size()) >= wanted) return;
    engine().log().warning("The word list ran out; the letters start again from its beginning");
    GameController::listStartPosition() = 0;
    GameController::charStartPosition() = 0;
    // The supply stops once levelCharacters holds `wanted` letters, those it already had included.
    getCharacterSprites(0, 0, wanted);
    // Nothing in the shared list at all: the level's own letters, round and round.
    std::vector<const Sprite*> own;
    // Characters without a sprite are dropped, so this list can be shorter than the words, or
    // empty.
    for (const auto& w : levelWordList)
        for (char c : w)
            if (const Sprite* s = spriteForCharacter(c)) own.push_back(s);
    // Letters C, A, T with 1 of 5 wanted in the supply add C, A, T, C. The empty test also guards
    // the modulo against zero; the supply then stays short and lettersForEmptyCells fills fewer
    // cells.
    for (std::size_t i = 0; !own.empty() && static_cast<int>(levelCharacters.size()) < wanted; ++i)
        levelCharacters.push_back(own[i % own.size()]);
}

// The order matters: lettersForEmptyCells pairs the k-th cell with the k-th letter.
std::vector<Tile*> BoardManager::emptyCells() const {
    std::vector<Tile*> cells;
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            Tile* cell = tileAt(x, y);
            // Empty means an open tile whose sprite is null, the state emptyPlainLetters leaves
            // behind; inactive tiles never get a letter.
            if (cell && cell->gameObject().activeSelf() && cell->render && !cell->render->sprite) cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<BoardCell> BoardManager::letterCells() const {
    std::vector<BoardCell> cells;
    for (int x = 0; x < xSize; ++x)
        for (int y = 0; y < ySize; ++y)
            if (const Tile* tile = tileAt(x, y); tile && tile->gameObject().activeSelf())
                if (const std::string letter = tile->letter(); letter.size() == 1) cells.push_back({x, y, letter[0], tile->CharacterPower});
    return cells;
}

// Fetches from the stored cursor, then tops up if the list gave too few letters.
void BoardManager::supplyLetters(int count) {
    if (count <= 0) return;
    getCharacterSprites(GameController::listStartPosition(), GameController::charStartPosition(), count);
    topUpSupply(count);
}

// Reads word(), so it must run before the word is emptied. With word type 5 and 2 left, a
// five-letter word leaves 1; a letter count of -1 goes back to 0. Other modes change nothing.
void BoardManager::settleTargetCounts(GameMode mode) {
    if (mode == GameMode::Letter) {
        if (targetLetterCount < 0) targetLetterCount = 0;
    } else if (mode == GameMode::Words) {
        if (static_cast<int>(word().size()) == targetWordType && targetWordCount >= 1) --targetWordCount;
        if (targetWordCount < 0) targetWordCount = 0;
    }
}

Boosters BoardManager::leftoverBoosters() const {
    Boosters left;
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            const Tile* t = tileAt(x, y);
            if (!t || !t->gameObject().activeSelf()) continue;
            // The power kind names the Boosters counter to raise; a tile without a kind is skipped
            // here. A question mark carrying a power counts in both places.
            if (const PowerKind* power = powerKind(t->CharacterPower)) ++(left.*power->leftOver);
            if (t->letter() == "&") ++left.question;
        }
    }
    return left;
}

}  // namespace lg
