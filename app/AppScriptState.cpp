/*
 * Adds the scene manager's and the tutorial's state to the JSON object the caller passes in, only
 * reading from both. The manager's values become top-level keys, the tutorial's sit under one key
 * of their own. Either group is left out when its source does not exist, so a reader must allow
 * for absent keys.
 */
#include "app/AppScriptState.h"

#include "app/GameManager.h"
#include "app/TutorialController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/StateJson.h"
#include "engine/runtime/Engine.h"

namespace lg {

namespace {

using stateJson::shown;

void describeSceneManager(const GameManager& manager, nlohmann::json& out) {
    out["currentScene"] = manager.currentScene;
    out["isReturning"] = manager.isReturning;
    // Without a fader image the alpha reads 0, the same as a fully clear one.
    out["faderAlpha"] = manager.faderImg ? manager.faderImg->color.a : 0.f;
    out["faderShown"] = shown(manager.faderObj);
    if (const AudioSource* music = manager.music()) out["music"] = {{"on", music->enabled()}, {"playing", music->isPlaying()}};
}

void describeTutorial(const TutorialController& tutorial, nlohmann::json& out) {
    // An arrow reads false both when it is hidden and when the tutorial has none.
    out["tutorial"] = {{"open", shown(tutorial.infoPanel)},
                       {"index", tutorial.index},
                       {"pages", tutorial.tutorials.size()},
                       {"left", tutorial.left && shown(&tutorial.left->gameObject())},
                       {"right", tutorial.right && shown(&tutorial.right->gameObject())}};
}

}  // namespace

void describeApp(Engine& engine, nlohmann::json& state) {
    if (const GameManager* manager = GameManager::instance()) describeSceneManager(*manager, state);
    if (GameObject* tutorialObject = engine.Find("TutorialController"))
        if (const auto* tutorial = tutorialObject->GetComponent<TutorialController>()) describeTutorial(*tutorial, state);
}

}  // namespace lg
