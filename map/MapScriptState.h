#pragma once
#include <nlohmann/json.hpp>

namespace lg {

// The map's part of the game's state (the script command `state`): each node with its lock and
// the stars it shows, where the character stands and walks, the camera and the note over the map.
void describeMap(nlohmann::json& state);

}  // namespace lg
