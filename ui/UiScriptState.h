#pragma once
#include <nlohmann/json.hpp>

namespace lg {

class Engine;

// The panels' part of the game's state (the script command `state`): which panels are open and
// what they show, the word row's answer, the list of words and its card, the shop, the nuts and
// whether answers move.
void describeUi(Engine& engine, nlohmann::json& state);

}  // namespace lg
