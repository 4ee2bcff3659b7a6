#pragma once
#include <nlohmann/json.hpp>

namespace lg {

class Engine;
class GameObject;

// The object tree as a player would check it: per object its name, active flag, world position
// and what each component shows.
nlohmann::json describeObject(const GameObject& object);
nlohmann::json describeTree(Engine& engine);

}  // namespace lg
