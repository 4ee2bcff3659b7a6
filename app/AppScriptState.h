#pragma once
#include <nlohmann/json.hpp>

namespace lg {

class Engine;

// The scene manager's and the tutorial's part of the game's state (the script command `state`):
// the scene it keeps, the fader, the music, and the tutorial's page and arrows.
void describeApp(Engine& engine, nlohmann::json& state);

}  // namespace lg
