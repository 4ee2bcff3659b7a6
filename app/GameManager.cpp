#include "app/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "progress/LevelRewards.h"

namespace lg {

void GameManager::Awake() {
    if (!instance()) {
        engine().DontDestroyOnLoad(&gameObject());
        instance() = this;
        loadedSubscription_ = engine().scenes().subscribeSceneLoaded([this](Scene& scene) { OnLevelFinishedLoading(scene); });
        // Saved values nothing in the game could have written are held in range before anything reads them.
        for (const std::string& line : keepSavedValuesInRange(engine().prefs())) engine().log().warning(line);
        // A level end the last run did not finish pays what it owes now.
        settleLevelEnd(engine().prefs());
    } else {
        // Out of sight at once, so that finding "GameManager" reaches the live one.
        gameObject().SetActive(false);
        engine().Destroy(&gameObject());
    }
    setSounds();
    if (instance() == this) {
        // The scene's music source plays from the start, unless the player switched music off.
        if (AudioSource* source = music(); source && source->enabled() && !source->isPlaying()) source->Play();
    }
}

void GameManager::OnDestroy() {
    if (instance() != this) return;
    engine().scenes().unsubscribeSceneLoaded(loadedSubscription_);
    instance() = nullptr;
}

AudioSource* GameManager::music() const { return gameObject().GetComponent<AudioSource>(); }

void GameManager::setSounds() {
    Store& prefs = engine().prefs();
    if (prefs.HasKey(keys::Music)) {
        if (AudioSource* source = music()) source->setEnabled(prefs.GetInt(keys::Music, 0) != 0);
    } else {
        prefs.SetInt(keys::Music, 1);
    }
    if (!prefs.HasKey(keys::Sound)) prefs.SetInt(keys::Sound, 1);
    if (!prefs.HasKey(keys::Vibration)) prefs.SetInt(keys::Vibration, 1);
}

void GameManager::Update() {
    if (engine().input().backKeyDown()) ReturnToMenu();
}

void GameManager::LoadScene(const std::string& sceneName) {
    GameManager* live = instance() ? instance() : this;
    live->StartCoroutine(live->Load(sceneName));
    live->StartCoroutine(live->FadeOut(live->faderObj, live->faderImg));
}

void GameManager::ReloadScene() { LoadScene(engine().scenes().activeSceneName()); }

void GameManager::ReturnToMenu() {
    if (isReturning) return;
    if (currentScene == "Game") {
        StopAllCoroutines();
        LoadScene("MapMenu");
        isReturning = true;
    } else if (currentScene == "MapMenu") {
        StopAllCoroutines();
        LoadScene("Menu");
        isReturning = true;
    } else {
        engine().application().Quit();
    }
}

void GameManager::ActivateScene() {
    if (async) async->allowSceneActivation = true;
}

Routine GameManager::Load(std::string sceneName) {
    async = engine().scenes().LoadSceneAsync(sceneName);
    if (!async) co_return;  // not in the scene list (logged)
    async->allowSceneActivation = false;
    const std::shared_ptr<AsyncOperation> pending = async;
    const auto loaded = [pending] { return pending->isDone(); };
    co_await WaitUntil{loaded};
    isReturning = false;
}

Routine GameManager::FadeOut(GameObject* faderObject, Image* fader) {
    if (faderObject) faderObject->SetActive(true);
    while (fader && fader->color.a < 1) {
        fader->color = fader->color + fadeTransparency;
        co_await WaitForSeconds{fadeSpeed};
    }
    ActivateScene();
}

void GameManager::OnLevelFinishedLoading(Scene& scene) {
    currentScene = scene.name();
    // What a level end owed when its scene was left early is paid at the change.
    settleLevelEnd(engine().prefs());
    GameManager* live = instance() ? instance() : this;
    live->StartCoroutine(live->FadeIn(live->faderObj, live->faderImg));
}

Routine GameManager::FadeIn(GameObject* faderObject, Image* fader) {
    while (fader && fader->color.a > 0) {
        fader->color = fader->color - fadeTransparency;
        co_await WaitForSeconds{fadeSpeed};
    }
    if (faderObject) faderObject->SetActive(false);
}

void GUIEvents::Play() { engine().scenes().LoadScene("MapMenu"); }

}  // namespace lg
