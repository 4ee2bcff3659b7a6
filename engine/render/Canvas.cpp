#include "engine/render/Canvas.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace lg {

Rect RectTransform::canvasRect() const {
    // Walk up to the canvas, composing offsets (y up) and scales.
    const GameObject* object = &gameObject();
    float x = 0, y = 0, sx = 1, sy = 1;
    for (const GameObject* o = object; o && !o->GetComponent<Canvas>(); o = o->parent()) {
        x = o->localPosition.x + x * o->localScale.x;
        y = o->localPosition.y + y * o->localScale.y;
        sx *= o->localScale.x;
        sy *= o->localScale.y;
    }
    return {{kCanvasWidth * 0.5f + x, kCanvasHeight * 0.5f - y}, {width * std::fabs(sx), height * std::fabs(sy)}};
}

void RectTransform::describe(nlohmann::json& out) const {
    const Rect r = canvasRect();
    out["rect"] = {r.center.x, r.center.y, r.size.x, r.size.y};
}

void Image::describe(nlohmann::json& out) const {
    out["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    out["tint"] = {color.r, color.g, color.b, color.a};
    if (filled) out["fill"] = fillAmount;
    out["enabled"] = enabled;
}

void Label::describe(nlohmann::json& out) const {
    out["text"] = text;
    out["enabled"] = enabled;
}

void Button::describe(nlohmann::json& out) const { out["pressable"] = interactable; }

}  // namespace lg
