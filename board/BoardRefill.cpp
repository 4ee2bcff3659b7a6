// The refill of emptied cells and the bookkeeping after every accepted word.
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "ui/UIController.h"

namespace lg {

void BoardManager::topUpSupply(int wanted) {
    if (static_cast<int>(levelCharacters.size()) >= wanted) return;
    engine().log().warning("The word list ran out; the letters start again from its beginning");
    GameController::listStartPosition = 0;
    GameController::charStartPosition = 0;
    // The supply stops once levelCharacters holds `wanted` letters, those it already had included.
    getCharacterSprites(0, 0, wanted);
    // Nothing in the shared list at all: the level's own letters, round and round.
    std::vector<const Sprite*> own;
    for (const auto& w : levelWordList)
        for (char c : w)
            if (const Sprite* s = spriteForCharacter(c)) own.push_back(s);
    for (std::size_t i = 0; !own.empty() && static_cast<int>(levelCharacters.size()) < wanted; ++i)
        levelCharacters.push_back(own[i % own.size()]);
}

Routine BoardManager::FindNullTiles() {
    IsShifting(true);
    std::vector<Tile*> nullTiles;  // the empty cells, in scan order
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            Tile* cell = tileAt(x, y);
            if (cell && cell->gameObject().activeSelf() && cell->render && !cell->render->sprite) nullTiles.push_back(cell);
        }
    }
    const int nullCount = static_cast<int>(nullTiles.size());
    if (nullCount > 0) {
        getCharacterSprites(GameController::listStartPosition, GameController::charStartPosition, nullCount);
        topUpSupply(nullCount);
    }
    // Never past the letters received: with none at all the cells stay empty for the next refill.
    const std::size_t fillable = std::min(nullTiles.size(), levelCharacters.size());
    for (std::size_t k = 0; k < fillable; ++k) {
        if (GUIManager* gui = GUIManager::instance) gui->Score(gui->Score() + 10);
        co_await WaitForSeconds{0.02};
        nullTiles[k]->showSprite(levelCharacters[k]);  // its own renderer and its letter image
    }

    AddEffect();
    UpdateBar();
    if (ProgressBarScript::Instance && GUIManager::instance) ProgressBarScript::Instance->checkStars(GUIManager::instance->Score());
    levelCharacters.clear();
    const std::string mode = GameController::instance ? GameController::instance->GAME_MODE : "0";
    UIController* ui = UIController::instance;
    if (mode == "1") {
        if (targetLetterCount < 0) targetLetterCount = 0;
        if (ui && ui->targetLetterText) ui->targetLetterText->text = std::to_string(targetLetterCount);
    } else if (mode == "2") {
        if (static_cast<int>(word.size()) == targetWordType && targetWordCount >= 1) --targetWordCount;
        if (targetWordCount < 0) targetWordCount = 0;
        if (ui && ui->targetWordCountText) ui->targetWordCountText->text = std::to_string(targetWordCount);
    }
    word = "";
    IsShifting(false);
}

void BoardManager::UpdateBar() {
    if (!ProgressBarScript::Instance || !GUIManager::instance) return;
    // No third threshold: nothing to measure the score against, so the bar shows full once scored.
    const int score = GUIManager::instance->Score();
    const float f = star3 != 0 ? static_cast<float>(score) / static_cast<float>(star3) : (score > 0 ? 1.f : 0.f);
    ProgressBarScript::Instance->UpdateDisplay(f);
}

}  // namespace lg
