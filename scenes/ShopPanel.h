#pragma once

#include "engine/core/Math.h"

namespace lg {
class Engine;
class GameObject;
class MarketController;

// The nut shop on "MarketController" with its panel under the canvas, and the button that opens it.
MarketController& buildShop(Engine& engine, GameObject& canvas);
// The shop alone, for a scene that opens it from one of its panels.
MarketController& buildShopPanel(Engine& engine, GameObject& canvas);

// The "watch a video for 5 nuts" button, "ShowRewardBasedVideo".
GameObject& rewardedVideoButton(Engine& engine, GameObject& parent, Vec2 at);

}  // namespace lg
