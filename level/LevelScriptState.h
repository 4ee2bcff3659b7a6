#pragma once
#include <nlohmann/json.hpp>

namespace lg {

class Engine;

// The level's part of the game's state (the script command `state`): the tile the first word's
// guide points at, and the daily puzzle.
void describeLevel(Engine& engine, nlohmann::json& state);

}  // namespace lg
