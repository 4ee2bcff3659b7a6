#include "ui/UIController.h"

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "progress/GUIManager.h"
#include "ui/TargetStatus.h"

namespace lg {

namespace {

void show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

int currentScore() { return GUIManager::instance ? GUIManager::instance->Score() : 0; }

}  // namespace

void UIController::Awake() { instance = this; }

void UIController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIController::ShowMenuPlayPanel() {
    // The level start panel (level number, stars earned, targets, play button) comes with the
    // in-level menus; until then the level starts at once, with its target shown above the board.
    const BoardManager* board = BoardManager::instance;
    if (!board) return;
    setText(targetDescription, board->targetDescriptions.empty() ? "" : board->targetDescriptions[0]);
    const std::string mode = GameController::instance ? GameController::instance->GAME_MODE : "";
    setText(targetLetterText, mode == "1" ? std::to_string(board->targetLetterCount) : "");
    setText(targetWordCountText, mode == "2" ? std::to_string(board->targetWordCount) : "");
}

void UIController::showBanner(bool won, bool shown) { show(won ? LevelCompleted : LevelFailed, shown); }

void UIController::ShowMenuCompletePanel(int stars) {
    if (BoardManager::instance) BoardManager::instance->IsPanelActive = true;
    show(menuCompletePanel, true);
    const int level = GameController::levelNumber;
    setText(menuCompleteScore, std::to_string(currentScore()));
    setText(menuCompleteBestScore, "Highest Score is " + std::to_string(bestScore(engine().prefs(), level)));
    setText(menuCompleteLevel, std::to_string(level));
    show(completeStar1, stars >= 1 && stars <= 3);
    show(completeStar2, stars >= 2 && stars <= 3);
    show(completeStar3, stars == 3);
}

void UIController::ShowMenuFailedPanel(int stars) {
    BoardManager* board = BoardManager::instance;
    if (board) board->IsPanelActive = true;
    show(menuFailedPanel, true);
    const int level = GameController::levelNumber;
    setText(menuFailedLevel, std::to_string(level));
    setText(menuFailedScore, std::to_string(currentScore()));
    setText(menuFailedBestScore, "Highest Score is " + std::to_string(bestScore(engine().prefs(), level)));
    setText(menuFailedTargetDesc1, board && !board->targetDescriptions.empty() ? board->targetDescriptions[0] : "");
    setText(menuFailedTargetDesc2, board && board->targetDescriptions.size() > 1 ? board->targetDescriptions[1] : "");
    // A tick only beside a target that was met; with no star at all, neither was.
    const TargetState status = board ? targetStatus(*board, currentScore()) : TargetState{};
    const bool goalMet = stars != 0 && board && mainTargetMet(status);
    const bool starsMet = stars != 0 && board && starTargetMet(status, stars);
    show(targetCheck1, goalMet);
    show(targetUnCheck1, !goalMet);
    show(targetCheck2, starsMet);
    show(targetUnCheck2, !starsMet);
}

void UIController::NextMenuCompletePanel() {
    show(menuCompletePanel, false);
    if (BoardManager::instance) BoardManager::instance->IsPanelActive = false;
    engine().scenes().LoadScene(1);
}

void UIController::PlayAgain() { engine().scenes().LoadScene("Game"); }

void UIController::BackToMap() { engine().scenes().LoadScene("MapMenu"); }

void UIController::ShowLevelFault(const std::string& file, const std::string& details) {
    setText(levelFaultTitle, "Level " + std::to_string(GameController::levelNumber) + " can't be played");
    setText(levelFaultDetails, file + "\n" + details);
    show(levelFaultPanel, true);
}

std::string UIController::openPanel() const {
    for (GameObject* panel : {menuCompletePanel, menuFailedPanel, levelFaultPanel})
        if (panel && panel->activeSelf()) return panel->name;
    return "";
}

}  // namespace lg
