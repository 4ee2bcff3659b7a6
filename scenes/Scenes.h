#pragma once

namespace lg {

class SceneManager;

// The scene list: "Menu" (0, the start scene), "MapMenu" (1) and "Game" (2).
void registerScenes(SceneManager& scenes);

void buildMenuScene(class Engine& engine);
void buildMapMenuScene(Engine& engine);
void buildGameScene(Engine& engine);

}  // namespace lg
