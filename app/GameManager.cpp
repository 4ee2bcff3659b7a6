#include "app/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "progress/LevelRewards.h"

namespace lg {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    if (instance) {
        engine().Destroy(&gameObject());
        return;
    }
    engine().DontDestroyOnLoad(&gameObject());
    instance = this;
    setSounds();
    // A level end the last run (or the scene just left) did not finish pays what it owes now.
    settleLevelEnd(engine().prefs());
    currentScene = engine().scenes().activeSceneName();
    loadedSubscription_ = engine().scenes().subscribeSceneLoaded([this](Scene& scene) {
        currentScene = scene.name();
        settleLevelEnd(engine().prefs());
    });
}

void GameManager::setSounds() {
    // Sound and music are on from the first run.
    Store& prefs = engine().prefs();
    if (!prefs.HasKey(keys::Music)) prefs.SetInt(keys::Music, 1);
    if (!prefs.HasKey(keys::Sound)) prefs.SetInt(keys::Sound, 1);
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
