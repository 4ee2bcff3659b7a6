#pragma once

namespace lg {
class Engine;
class GameObject;
class MarketController;

// The nut shop on "MarketController" with its panel under the canvas, and the button that opens it.
MarketController& buildShop(Engine& engine, GameObject& canvas);

}  // namespace lg
