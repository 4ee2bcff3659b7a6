#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Canvas.h"
#include "formats/PlayerData.h"
#include "ui/UiState.h"

namespace lg {

class AudioSource;
class MarketController;

// What a won level earned, as the level end worked it out: its nuts, the boosters from the power
// tiles and question marks left on the board, and whether the best score rose.
struct LevelEarnings {
    int nuts = 0;
    Boosters boosters;
    bool newBest = false;
};

// The panel hub of the game scene: the level start panel and the target display, the result
// panels, the pause panel with the sound and music switches, and the booster panel.
class UIController : public Behaviour {
public:
    LG_COMPONENT(UIController)

    GameObject* LevelCompleted = nullptr;  // banner of a won level
    GameObject* LevelFailed = nullptr;     // banner of a lost level
    [[nodiscard]] static UIController*& instance() { return uiState().controller; }
    GameObject* menuPlayPanel = nullptr;  // the level start panel
    Label* playTargetDescription1 = nullptr;
    Label* playTargetDescription2 = nullptr;
    Label* playLevelText = nullptr;
    GameObject* playStar1 = nullptr;
    GameObject* playStar2 = nullptr;
    GameObject* playStar3 = nullptr;
    // The target display during play: the score to reach, or the letter or words still to collect.
    Label* gameTargetText = nullptr;
    Label* targetLetterText = nullptr;
    Label* targetWordCountText = nullptr;
    Label* targetWordTypeText = nullptr;
    Image* targetLetterImage = nullptr;
    GameObject* targetLevelPanel = nullptr;
    GameObject* targetWordPanel = nullptr;
    GameObject* menuCompletePanel = nullptr;
    Label* menuCompleteScore = nullptr;
    Label* menuCompleteBestScore = nullptr;
    Label* menuCompleteLevel = nullptr;
    // What the level earned, on the won panel: a nut and the four boosters with their counts,
    // only those earned shown, side by side; and "New best!" when the best score rose.
    GameObject* earnedRow = nullptr;
    std::array<GameObject*, 5> earnedItems{};  // nuts, then the boosters in the shop's order
    std::array<Label*, 5> earnedCounts{};
    GameObject* newBest = nullptr;
    GameObject* completeStar1 = nullptr;
    GameObject* completeStar2 = nullptr;
    GameObject* completeStar3 = nullptr;
    GameObject* menuPausePanel = nullptr;
    Button* soundButton = nullptr;      // its first child is the sound-off mark
    Button* musicButton = nullptr;      // its first child is the music-off mark
    Button* vibrationButton = nullptr;  // its first child is the vibration-off mark
    Button* motionButton = nullptr;     // its first child is the mark of less motion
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
    GameObject* effectPanel = nullptr;  // the booster panel
    Label* questionCountText = nullptr;
    Label* effect1CountText = nullptr;
    Label* effect2CountText = nullptr;
    Label* effect3CountText = nullptr;
    Button* questionButton = nullptr;
    Button* effect1Button = nullptr;
    Button* effect2Button = nullptr;
    Button* effect3Button = nullptr;
    Button* effectPanelClose = nullptr;
    Label* text = nullptr;  // the word the letter supply is placing
    // Shown instead of the board when the level cannot be played.
    GameObject* levelFaultPanel = nullptr;
    Label* levelFaultTitle = nullptr;
    Label* levelFaultDetails = nullptr;
    // The count of boosters owned, on the button that opens the booster panel.
    Label* boosterCountText = nullptr;
    // On the booster panel while none is owned: the way to the shop, which the scene holds.
    GameObject* boosterOffer = nullptr;
    MarketController* market = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The level start panel.
    void ShowMenuPlayPanel();
    void PlayMenuPlayPanel();
    void CloseMenuPlayPanel();
    // The booster panel and the four boosters.
    void ShowEffectPanel();
    void CloseEffectPanel();
    // From the booster panel to the shop; closing the shop opens the panel again, with what was bought.
    void ShopFromEffectPanel();
    void decreaseQuestionCount();
    void decreaseEffect1Count();
    void decreaseEffect2Count();
    void decreaseEffect3Count();
    // The pause panel and the switches.
    void ShowMenuPausePanel();
    void ContinueMenuPausePanel();
    void MapMenuPausePanel();
    void LoadGameAgain();
    void soundStatus();
    void MusicStatus();
    void vibrationStatus();
    void motionStatus();
    void setSoundAndMusicButtons();
    // The result panels, opened by the level end (which then asks for an interstitial).
    void ShowMenuCompletePanel(int stars);
    // The won panel's list of what the level earned.
    void showEarnings(const LevelEarnings& earned);
    void ShowMenuFailedPanel(int stars);
    // Button of the won panel: straight to the map.
    void NextMenuCompletePanel();
    // Shows or hides the won or the lost banner.
    void showBanner(bool won, bool shown);
    // Tells the player the level cannot be played and offers the way back to the map.
    void ShowLevelFault(const std::string& file, const std::string& details);
    void BackToMap();

    // The tiles that received a booster pulse once the booster panel closes, so the player sees
    // where each went; the tiles pulsing now.
    [[nodiscard]] std::vector<const GameObject*> pulsingTiles() const;

    // The panels open now, by name, those that end a level first; the first of them (or "").
    [[nodiscard]] std::vector<std::string> openPanels() const;
    [[nodiscard]] std::string openPanel() const;
    // The scene manager's music source, when there is one.
    [[nodiscard]] AudioSource* musicSource() const;

private:
    struct Pulse {
        GameObject* tile;
        Vec3 restScale;
        double t;
    };
    std::vector<GameObject*> boosted_;  // placed while the panel is open
    std::vector<Pulse> pulses_;
    void useBooster(int kind);
    void refreshBoosterBadge();
    Label* countLabel(int kind) const;
    Button* boosterButton(int kind) const;
};

}  // namespace lg
