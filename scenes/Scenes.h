#pragma once

namespace lg {

class Engine;
class GameObject;
class SceneFlow;

// The scene list: "Menu" (0, the start scene), "MapMenu" (1) and "Game" (2).
void registerScenes(SceneFlow& scenes);

void buildMenuScene(Engine& engine);
void buildMapMenuScene(Engine& engine);
void buildGameScene(Engine& engine);

// The scene manager kept across scenes; every scene holds one, later copies remove themselves.
GameObject& gameManager(Engine& engine);

// The ads controller, in the start scene: the first one is kept for the whole run.
GameObject& adsController(Engine& engine);

}  // namespace lg
