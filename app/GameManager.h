#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace lg {

// The scene manager kept for the whole run: remembers the scene last loaded and answers the back
// key ("Game" to "MapMenu", "MapMenu" to "Menu", "Menu" quits). Later copies remove themselves.
class GameManager : public Behaviour {
public:
    LG_COMPONENT(GameManager)
    static GameManager* instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ReturnToMenu();
    // Fills in the sound settings a fresh installation lacks.
    void setSounds();
    [[nodiscard]] const std::string& CurrentSceneName() const { return currentScene; }

private:
    std::string currentScene;
    int loadedSubscription_ = 0;
};

// Menu button handlers.
class GUIEvents : public Behaviour {
public:
    LG_COMPONENT(GUIEvents)
    // Opens the level map at once.
    void Play();
};

}  // namespace lg
