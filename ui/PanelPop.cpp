/*
 * Plays a panel's opening: OnEnable() sets the clock to zero and applies the first step at once,
 * so the panel is never seen full size first, and Update() moves the clock on until the time is
 * up.
 */
#include "ui/PanelPop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"

namespace lg {

void PanelPop::OnEnable() {
    t_ = 0;
    apply(0);
}

void PanelPop::Update() {
    if (t_ >= kSeconds) return;
    t_ += engine().time().deltaTime;
    apply(progress());
}

float PanelPop::progress() const { return static_cast<float>(std::clamp(t_ / kSeconds, 0.0, 1.0)); }

void PanelPop::apply(float k) {
    auto* backdrop = gameObject().GetComponent<Image>();
    // Read before the first write below; read again at a reopening mid-way, it would be a
    // half-dimmed value.
    if (backdrop && dim_ < 0) dim_ = backdrop->color.a;
    if (backdrop) backdrop->color.a = dim_ * k;
    // Out fast and settling: a little past its size, then back; with less motion, at its size.
    const float e = 1 - (1 - k) * (1 - k);
    const bool still = reducedMotion(engine().prefs(), engine().application().systemReducesMotion());
    // From 0.82 at k = 0 through about 1.016 at k = 0.7 to 1 at the end, where the sine is back at
    // zero.
    const float scale = still ? 1.f : 0.82f + 0.18f * e + 0.04f * std::sin(k * 3.14159265f);
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->localScale = {scale, scale, 1};
}

}  // namespace lg
