#include "shell/GameScript.h"

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/ScriptDriver.h"
#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "ui/UIController.h"

namespace lg {

namespace {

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
            cells.push_back({{"x", x},
                             {"y", y},
                             {"letter", tile->letter()},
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
    out["comboCount"] = board.comboCount;
    out["previousWord"] = board.previousWord;
    return out;
}

}  // namespace

nlohmann::json gameState(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.scenes().activeSceneName();
    out["levelNumber"] = GameController::levelNumber;
    out["GAME_MODE"] = GameController::instance ? nlohmann::json(GameController::instance->GAME_MODE) : nlohmann::json(nullptr);
    if (BoardManager::instance) out.update(boardState(*BoardManager::instance));
    if (GUIManager::instance) {
        const GUIManager& gui = *GUIManager::instance;
        out["score"] = gui.Score();
        out["movesLeft"] = gui.MoveCounter();
        out["count4Ads"] = gui.count4Ads;
        if (gui.result().known)
            out["result"] = {{"won", gui.result().won}, {"stars", gui.result().stars}};
        else
            out["result"] = nullptr;
    }
    if (const ProgressBarScript* bar = ProgressBarScript::Instance) {
        out["litStars"] = {bar->isLit(0), bar->isLit(1), bar->isLit(2)};
        out["barFill"] = bar->slider ? bar->slider->fillAmount : 0.f;
    }
    if (const UIController* ui = UIController::instance) out["openPanel"] = ui->openPanel();
    out["word"] = BoardManager::word;
    out["tileWordList"] = GameController::tileWordList.size();
    out["listStartPosition"] = GameController::listStartPosition;
    out["charStartPosition"] = GameController::charStartPosition;
    return out;
}

void addGameCommands(ScriptDriver& driver, Engine& engine, std::ostream& out) {
    driver.setCommand("level", [&driver, &engine](const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: level N");
        const long number = parseCount(args[0], "the level number");
        if (number > 1000000) throw ScriptError("there is no level " + args[0]);
        GameController::levelNumber = static_cast<int>(number);
        engine.scenes().LoadScene("Game");
        driver.frames(2);  // the load, then the board's start-up
    });
    driver.setCommand("state", [&engine, &out](const std::vector<std::string>& args) {
        if (!args.empty()) throw ScriptError("usage: state");
        out << jsonLine(gameState(engine)) << std::endl;
    });
}

}  // namespace lg
