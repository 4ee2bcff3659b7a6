#include "scenes/Scenes.h"

#include "engine/core/Engine.h"

namespace lg {

void registerScenes(SceneManager& scenes) {
    scenes.add("Menu", buildMenuScene);
    scenes.add("MapMenu", buildMapMenuScene);
    scenes.add("Game", buildGameScene);
}

}  // namespace lg
