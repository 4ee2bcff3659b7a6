/*
 * Shows one line for kSeconds, then hides it. say() sets the clock t_ to 0 and Update() advances
 * it; apply() turns the resulting alpha into the colours of box and text. Until the first say(),
 * t_ stands at kSeconds, so Update() returns at once.
 */
#include "map/MapNote.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"

namespace lg {

void MapNote::say(const std::string& line) {
    if (!box || !text) return;
    text->text = line;
    t_ = 0;
    box->SetActive(true);
    apply(1);
}

void MapNote::remapReferences(const CloneMap& map) {
    box = map.remap(box);
    text = map.remap(text);
}

void MapNote::Update() {
    if (t_ >= kSeconds) return;
    t_ += engine().time().deltaTime;
    if (t_ >= kSeconds) {
        if (box) box->SetActive(false);
        return;
    }
    // Held at 1 until the last kFadeSeconds: at t_ = 1.35 the alpha is 0.15 / 0.3 = 0.5.
    apply(static_cast<float>(std::clamp((kSeconds - t_) / kFadeSeconds, 0.0, 1.0)));
}

bool MapNote::showing() const { return box && box->activeSelf() && t_ < kSeconds; }

std::string MapNote::line() const { return showing() && text ? text->text : std::string(); }

void MapNote::apply(float alpha) {
    auto* backing = box ? box->GetComponent<Image>() : nullptr;
    // Must be read before the write below, which replaces the backing's alpha with the faded one;
    // negative means not read yet.
    if (backing && boxAlpha_ < 0) boxAlpha_ = backing->color.a;
    if (backing) backing->color.a = boxAlpha_ * alpha;
    if (text) text->color.a = alpha;
}

}  // namespace lg
