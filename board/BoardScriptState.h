#pragma once
#include <nlohmann/json.hpp>

namespace lg {

// The board's part of the game's state (the script command `state`): the level open and its
// mode, the board cell by cell with its targets and stars, the word being spelt and where the
// letter supply stands.
void describeBoard(nlohmann::json& state);

}  // namespace lg
