/*
 * Adds two commands to a script driver: one starts a level by number, the other prints the game as
 * one line of JSON. The level command sets the static level number, loads the scene and runs two
 * frames, so a state command after it finds the scene loaded. The state is gathered from static
 * members and from whichever manager objects exist at that moment.
 */
#include "app/GameScript.h"

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/ScriptDriver.h"
#include "progress/GUIManager.h"

namespace lg {

namespace {

// Cells are listed column by column. A position without a tile gives no entry, so the list can be
// shorter than xSize times ySize, and a reader must go by each cell's own x and y.
nlohmann::json boardState(const BoardManager& board) {
    nlohmann::json out;
    out["xSize"] = board.xSize;
    out["ySize"] = board.ySize;
    out["levelLoaded"] = board.levelLoaded();
    nlohmann::json cells = nlohmann::json::array();
    for (int x = 0; x < board.xSize; ++x) {
        for (int y = 0; y < board.ySize; ++y) {
            const Tile* tile = board.tileAt(x, y);
            if (!tile) continue;
            // A tile counts as closed while its object is switched off. Its letter is the sprite's
            // name, or empty when it has no renderer or sprite.
            cells.push_back({{"x", x},
                             {"y", y},
                             {"letter", tile->render && tile->render->sprite ? tile->render->sprite->name : ""},
                             {"closed", !tile->gameObject().activeSelf()},
                             {"CharacterPower", tile->CharacterPower},
                             {"selected", tile->isSelected}});
        }
    }
    out["cells"] = std::move(cells);
    out["targets"] = board.targets;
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
    return out;
}

}  // namespace

nlohmann::json gameState(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.scenes().activeSceneName();
    out["levelNumber"] = GameController::levelNumber;
    // Without a controller the key is still present, with the value null.
    out["GAME_MODE"] = GameController::instance ? nlohmann::json(GameController::instance->GAME_MODE) : nlohmann::json(nullptr);
    // The board's keys are merged into the top level, so they are absent without a board and must
    // not repeat a name used here.
    if (BoardManager::instance) out.update(boardState(*BoardManager::instance));
    if (GUIManager::instance) {
        out["score"] = GUIManager::instance->Score();
        out["movesLeft"] = GUIManager::instance->MoveCounter();
    }
    out["word"] = BoardManager::word;
    out["tileWordList"] = GameController::tileWordList.size();
    out["listStartPosition"] = GameController::listStartPosition;
    out["charStartPosition"] = GameController::charStartPosition;
    return out;
}

void addGameCommands(ScriptDriver& driver, Engine& engine, std::ostream& out) {
    // The handlers keep references, so the driver, engine and stream must outlive the commands.
    driver.setCommand("level", [&driver, &engine](const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: level N");
        const long number = parseCount(args[0], "the level number");
        // Checked while still a long, so the cast to int below cannot overflow: 1000000 passes,
        // 1000001 is refused.
        if (number > 1000000) throw ScriptError("there is no level " + args[0]);
        GameController::levelNumber = static_cast<int>(number);
        engine.scenes().LoadScene("Game");
        driver.frames(2);  // the load, then the board's start-up
    });
    driver.setCommand("state", [&engine, &out](const std::vector<std::string>& args) {
        if (!args.empty()) throw ScriptError("usage: state");
        out << gameState(engine).dump() << std::endl;
    });
}

}  // namespace lg
