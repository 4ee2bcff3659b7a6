#include "progress/GUIManager.h"

#include <string>

#include "app/SFXManager.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/GameUtils.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "map/LevelsMap.h"
#include "progress/PlayerData.h"
#include "ui/UIController.h"

namespace lg {

void GUIManager::Awake() {
    instance = this;
    moveCounter = 99;
    count4Ads = 0;
    score = 0;
}

void GUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GUIManager::Score(int value) {
    score = value;
    if (scoreTxt) scoreTxt->text = std::to_string(score);
}

void GUIManager::MoveCounter(int value) {
    moveCounter = value;
    if (value <= 0) {
        moveCounter = 0;
        StartCoroutine(WaitForShifting());
    }
    if (moveCounterTxt) moveCounterTxt->text = std::to_string(moveCounter);
}

Routine GUIManager::WaitForShifting() {
    // Only the first start of the level goes on: a second would pay the rewards twice.
    if (levelEndStarted_) co_return;
    levelEndStarted_ = true;
    co_await WaitUntil{[] { return !BoardManager::instance || !BoardManager::instance->IsShifting(); }};
    co_await WaitForSeconds{0.25};
    StartCoroutine(GameOver());
}

int GUIManager::starsFor(int s) const {
    const BoardManager* board = BoardManager::instance;
    if (!board) return 0;
    if (board->star1 <= s && s < board->star2) return 1;
    if (board->star2 <= s && s < board->star3) return 2;
    if (s >= board->star3) return 3;
    return 0;
}

bool GUIManager::ControlLevelComplete(int star) const {
    const BoardManager* board = BoardManager::instance;
    if (!board || !GameController::instance) return false;
    const std::string& mode = GameController::instance->GAME_MODE;
    const int requiredStars = intFieldOr0(board->targets, 1);
    if (mode == "0") return score >= intFieldOr0(board->targets, 0) && star >= requiredStars;
    if (mode == "1") return star >= requiredStars && board->targetLetterCount < 1;
    if (mode == "2") return star >= requiredStars && board->targetWordCount < 1;
    return false;
}

void GUIManager::setPrefValues() {
    Store& store = engine().prefs();
    addToCounter(store, keys::NutCount, 5);
    const BoardManager* board = BoardManager::instance;
    if (!board) return;
    for (int x = 0; x < board->xSize; ++x) {
        for (int y = 0; y < board->ySize; ++y) {
            const Tile* t = board->tileAt(x, y);
            if (!t || !t->gameObject().activeSelf()) continue;
            if (t->CharacterPower == 1) addToCounter(store, keys::Effect1Count, 1);
            else if (t->CharacterPower == 2) addToCounter(store, keys::Effect2Count, 1);
            else if (t->CharacterPower == 3) addToCounter(store, keys::Effect3Count, 1);
            if (t->letter() == "&") addToCounter(store, keys::QuestionCount, 1);
        }
    }
}

Routine GUIManager::GameOver() {
    const int star = starsFor(score);
    if (star >= 1 && star <= 3) LevelsMap::CompleteLevel(engine(), GameController::levelNumber, star);
    const bool won = ControlLevelComplete(star);
    result_ = {true, won, star};
    UIController* ui = UIController::instance;
    if (ui) ui->showBanner(won, true);
    playSoundEffect(engine(), won ? Clip::LevelComplete : Clip::GameOver);
    co_await WaitForSeconds{1};

    Store& store = engine().prefs();
    if (score > bestScore(store, GameController::levelNumber)) store.SetInt(keys::HighScore(GameController::levelNumber), score);
    if (won) setPrefValues();
    ui = UIController::instance;
    if (ui) ui->showBanner(won, false);
    co_await WaitForSeconds{0.2};
    ui = UIController::instance;
    if (!ui) co_return;
    if (won) ui->ShowMenuCompletePanel(star);
    else ui->ShowMenuFailedPanel(star);
}

}  // namespace lg
