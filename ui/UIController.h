#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Canvas.h"

namespace lg {

// The panel hub of the game scene.
class UIController : public Behaviour {
public:
    LG_COMPONENT(UIController)

    static inline UIController* instance = nullptr;
    Label* text = nullptr;  // the word the letter supply is placing
    // The target display during play.
    Label* targetDescription = nullptr;
    Label* targetLetterText = nullptr;
    Label* targetWordCountText = nullptr;
    // Level end: the banners, and the won and lost panels.
    GameObject* LevelCompleted = nullptr;
    GameObject* LevelFailed = nullptr;
    GameObject* menuCompletePanel = nullptr;
    Label* menuCompleteScore = nullptr;
    Label* menuCompleteBestScore = nullptr;
    Label* menuCompleteLevel = nullptr;
    GameObject* completeStar1 = nullptr;
    GameObject* completeStar2 = nullptr;
    GameObject* completeStar3 = nullptr;
    GameObject* menuFailedPanel = nullptr;
    Label* menuFailedLevel = nullptr;
    Label* menuFailedScore = nullptr;
    Label* menuFailedBestScore = nullptr;
    Label* menuFailedTargetDesc1 = nullptr;
    Label* menuFailedTargetDesc2 = nullptr;
    GameObject* targetCheck1 = nullptr;
    GameObject* targetCheck2 = nullptr;
    GameObject* targetUnCheck1 = nullptr;
    GameObject* targetUnCheck2 = nullptr;
    // Shown instead of the board when the level cannot be played.
    GameObject* levelFaultPanel = nullptr;
    Label* levelFaultTitle = nullptr;
    Label* levelFaultDetails = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Opens the level start panel.
    void ShowMenuPlayPanel();
    // The result panels, opened by the level end (which then asks for an interstitial).
    void ShowMenuCompletePanel(int stars);
    void ShowMenuFailedPanel(int stars);
    // Button of the won panel: straight to the map.
    void NextMenuCompletePanel();
    // Buttons of the lost panel: the level again, or the map.
    void PlayAgain();
    void BackToMap();
    // Shows or hides the won or the lost banner.
    void showBanner(bool won, bool shown);
    // Tells the player the level cannot be played and offers the way back to the map.
    void ShowLevelFault(const std::string& file, const std::string& details);

    // Which panel is open: "menuCompletePanel", "menuFailedPanel", "levelFaultPanel" or "".
    [[nodiscard]] std::string openPanel() const;
};

}  // namespace lg
