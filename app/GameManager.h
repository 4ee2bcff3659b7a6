#pragma once
#include <memory>
#include <string>

#include "app/AppState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Canvas.h"

namespace lg {

class AsyncOperation;
class AudioSource;
class Scene;

// The scene manager kept for the whole run: it carries the background music and the fader,
// remembers the scene last loaded, answers the back key ("Game" to "MapMenu", "MapMenu" to
// "Menu", "Menu" quits) and runs the faded scene change: fade to opaque while the next scene
// loads in the background, switch, fade back. Later copies remove themselves.
class GameManager : public Behaviour {
public:
    LG_COMPONENT(GameManager)
    [[nodiscard]] static GameManager*& instance() { return appState().gameManager; }
    GameObject* faderObj = nullptr;  // the full-screen fader
    Image* faderImg = nullptr;       // its image; only the alpha of its colour changes
    float fadeSpeed = 0.02f;         // seconds between two fade steps
    static constexpr Color fadeTransparency{0, 0, 0, 0.04f};
    std::string currentScene;
    std::shared_ptr<AsyncOperation> async;
    bool isReturning = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A faded change to the named scene, run by the live manager.
    void LoadScene(const std::string& sceneName);
    void ReloadScene();
    void ReturnToMenu();
    void ActivateScene();
    void ExitGame() {}
    [[nodiscard]] const std::string& CurrentSceneName() const { return currentScene; }
    void OnLevelFinishedLoading(Scene& scene);
    // Applies the stored music setting and fills in the sound settings a fresh installation lacks.
    void setSounds();

    Routine Load(std::string sceneName);
    Routine FadeOut(GameObject* faderObject, Image* fader);
    Routine FadeIn(GameObject* faderObject, Image* fader);

    // The background music, on this object.
    [[nodiscard]] AudioSource* music() const;

private:
    int loadedSubscription_ = 0;
};

// Menu button handlers.
class GUIEvents : public Behaviour {
public:
    LG_COMPONENT(GUIEvents)
    // Opens the level map at once, without a fade.
    void Play();
    void Settings() {}
    void Pause() {}
};

// A behaviour that does nothing, kept for the scenes that carry one.
class InitScript : public Behaviour {
public:
    LG_COMPONENT(InitScript)
};

}  // namespace lg
