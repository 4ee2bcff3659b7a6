#include "scenes/Scenes.h"

#include "app/GameManager.h"
#include "app/SaveWatcher.h"
#include "engine/runtime/Engine.h"

namespace lg {

void registerScenes(SceneFlow& scenes) {
    scenes.add("Menu", buildMenuScene);
    scenes.add("MapMenu", buildMapMenuScene);
    scenes.add("Game", buildGameScene);
}

GameObject& gameManager(Engine& engine) {
    GameObject& o = engine.CreateObject("GameManager");
    o.AddComponent<GameManager>();
    o.AddComponent<SaveWatcher>();
    return o;
}

}  // namespace lg
