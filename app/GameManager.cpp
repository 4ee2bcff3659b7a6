#include "app/GameManager.h"

#include "engine/core/Engine.h"

namespace lg {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    if (instance) {
        engine().Destroy(&gameObject());
        return;
    }
    engine().DontDestroyOnLoad(&gameObject());
    instance = this;
    currentScene = engine().scenes().activeSceneName();
    loadedSubscription_ = engine().scenes().subscribeSceneLoaded([this](Scene& scene) { currentScene = scene.name(); });
}

void GameManager::OnDestroy() {
    if (instance != this) return;
    engine().scenes().unsubscribeSceneLoaded(loadedSubscription_);
    instance = nullptr;
}

void GameManager::Update() {
    if (engine().input().backKeyDown()) ReturnToMenu();
}

void GameManager::ReturnToMenu() {
    if (currentScene == "Game") engine().scenes().LoadScene("MapMenu");
    else if (currentScene == "MapMenu") engine().scenes().LoadScene("Menu");
    else engine().application().Quit();
}

void GUIEvents::Play() { engine().scenes().LoadScene("MapMenu"); }

}  // namespace lg
