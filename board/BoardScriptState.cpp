/*
 * Copies the board's fields and the session's values into one flat JSON object, only reading the
 * game. describeBoard is the way in and fills the caller's object in place; describeCells adds its
 * keys at the same level, and only while a live board exists. The level, word and supply keys are
 * therefore written at any moment, while the cell, target and star keys depend on the board.
 */
#include "board/BoardScriptState.h"

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"

namespace lg {

namespace {

void describeCells(const BoardManager& board, nlohmann::json& out) {
    out["xSize"] = board.xSize;
    out["ySize"] = board.ySize;
    out["levelLoaded"] = board.levelLoaded();
    nlohmann::json cells = nlohmann::json::array();
    for (int x = 0; x < board.xSize; ++x) {
        for (int y = 0; y < board.ySize; ++y) {
            const Tile* tile = board.tileAt(x, y);
            // Positions without a tile are skipped, so the place in the array does not give the
            // cell; readers should use x and y. Only on a full board does it match: with 3 rows, x
            // 1 and y 2 is entry 5.
            if (!tile) continue;
            cells.push_back({{"x", x},
                             {"y", y},
                             {"letter", tile->letter()},
                             {"closed", !tile->gameObject().activeSelf()},
                             {"CharacterPower", tile->CharacterPower},
                             {"selected", tile->isSelected}});
        }
    }
    out["cells"] = std::move(cells);
    out["targets"] = board.target.fields;
    out["targetDescriptions"] = board.targetDescriptions;
    out["targetLetterCount"] = board.targetLetterCount;
    out["targetLetter"] = board.targetLetter;
    out["targetWordCount"] = board.targetWordCount;
    out["targetWordType"] = board.targetWordType;
    out["star1"] = board.star1;
    out["star2"] = board.star2;
    out["star3"] = board.star3;
    out["IsPanelActive"] = board.IsPanelActive;
    out["IsShifting"] = board.IsShifting();
    out["comboCount"] = board.comboCount;
    out["previousWord"] = board.previousWord;
}

}  // namespace

void describeBoard(nlohmann::json& state) {
    state["levelNumber"] = GameController::levelNumber();
    // The key is written even without a controller, as null. Both branches are wrapped in json
    // because the conditional needs one common type.
    state["GAME_MODE"] = GameController::instance() ? nlohmann::json(GameController::instance()->GAME_MODE) : nlohmann::json(nullptr);
    if (BoardManager::instance()) describeCells(*BoardManager::instance(), state);
    state["word"] = BoardManager::word();
    // Only the list's size is given, not its words; the two positions below are the cursor in it.
    state["tileWordList"] = GameController::tileWordList().size();
    state["listStartPosition"] = GameController::listStartPosition();
    state["charStartPosition"] = GameController::charStartPosition();
}

}  // namespace lg
