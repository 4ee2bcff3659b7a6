#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"

namespace lg {

// The help panel of the menu: pictures that teach the game, browsed with a left and a right
// arrow, and the two store links (rate the game, the maker's other games).
class TutorialController : public Behaviour {
public:
    LG_COMPONENT(TutorialController)

    std::vector<const Sprite*> tutorials;  // the pages, in reading order
    GameObject* infoPanel = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    Image* tutorialImage = nullptr;
    int index = 0;
    // Where the two store links go: settings of the build.
    std::string storePageUrl;
    std::string makerPageUrl;

    void Start() override;

    void ShowTutorialPanel();
    void CloseTutorialPanel();
    void leftButton();
    void rightButton();
    void rateGame();
    void openOtherGames();

private:
    void showPage();
    void applyArrowRule();
    [[nodiscard]] int lastPage() const { return static_cast<int>(tutorials.size()) - 1; }
};

// Makes a user-interface element pulse: it shrinks and grows in small steps for as long as it exists.
class GUISizePingPong : public Behaviour {
public:
    LG_COMPONENT(GUISizePingPong)
    Vec3 minScale{0.5f, 0.5f, 0.5f};  // only x is compared
    float changeDelay = 0.03f;        // seconds between two steps

    void Start() override;
    void OnDisable() override;  // switching it off ends the pulse; it does not start again
    Routine PingPongSize();

private:
    GameObject* layoutHolder_ = nullptr;
};

}  // namespace lg
