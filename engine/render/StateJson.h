#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"

// What the objects on screen read as in a scene's state report (the script command `state`): a
// missing object is null, so a report says "not there" apart from "empty" or "off".
namespace lg::stateJson {

inline nlohmann::json labelText(const Label* label) { return label ? nlohmann::json(label->text) : nlohmann::json(nullptr); }
inline nlohmann::json pressable(const Button* button) { return button ? nlohmann::json(button->interactable) : nlohmann::json(nullptr); }
inline bool shown(const GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace lg::stateJson
