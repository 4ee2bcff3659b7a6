/*
 * Reaches the engine through the owner, so the component must be attached.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace lg {

Engine& Component::engine() const { return owner_->engine(); }

void Component::describe(nlohmann::json&) const {}

}  // namespace lg
