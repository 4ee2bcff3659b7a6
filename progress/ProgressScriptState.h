#pragma once
#include <nlohmann/json.hpp>

namespace lg {

// The level's progress in the game's state (the script command `state`): score, moves, the
// result once the level has ended, the words played (and the best ones missed, at the end) and
// the star bar.
void describeProgress(nlohmann::json& state);

}  // namespace lg
