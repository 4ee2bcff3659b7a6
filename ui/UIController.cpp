#include "ui/UIController.h"

#include "board/GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace lg {

void UIController::Awake() { instance = this; }

void UIController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIController::ShowMenuPlayPanel() {
    // The level start panel (level number, stars earned, targets, play button) comes with the
    // in-level menus; until then the level starts at once.
}

void UIController::ShowLevelFault(const std::string& file, const std::string& details) {
    if (levelFaultTitle)
        levelFaultTitle->text = "Level " + std::to_string(GameController::levelNumber) + " can't be played";
    if (levelFaultDetails) levelFaultDetails->text = file + "\n" + details;
    if (levelFaultPanel) levelFaultPanel->SetActive(true);
}

void UIController::BackToMap() { engine().scenes().LoadScene("MapMenu"); }

}  // namespace lg
