#pragma once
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
    // Shown instead of the board when the level cannot be played.
    GameObject* levelFaultPanel = nullptr;
    Label* levelFaultTitle = nullptr;
    Label* levelFaultDetails = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Opens the level start panel.
    void ShowMenuPlayPanel();
    // Tells the player the level cannot be played and offers the way back to the map.
    void ShowLevelFault(const std::string& file, const std::string& details);
    // Button handler of the fault panel.
    void BackToMap();
};

}  // namespace lg
