#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace lg {

class DailyPanel;
class Engine;
class GameObject;
class SceneFlow;

// The scene list: "Menu" (0, the start scene), "MapMenu" (1) and "Game" (2).
void registerScenes(SceneFlow& scenes);

void buildMenuScene(Engine& engine);
// The daily puzzle's page and its button (the menu's and the map's): the button now, at a point of
// the canvas; the page once the rest of the canvas is built (it goes over everything).
// `anchor`: the point of the canvas `at` is measured from (its middle when not given).
DailyPanel& addDailyButton(Engine& engine, GameObject& canvas, Vec2 at, std::optional<Vec2> anchor = std::nullopt);
void buildMapMenuScene(Engine& engine);
void buildGameScene(Engine& engine);

// The scene manager kept across scenes; every scene holds one, later copies remove themselves.
GameObject& gameManager(Engine& engine);

// The ads controller, in the start scene: the first one is kept for the whole run.
GameObject& adsController(Engine& engine);

}  // namespace lg
