/*
 * Polls the stored nut count and rewrites the label only when it changed; the unset start value
 * makes the first frame count as a change, even at 0 nuts.
 */
#include "ui/NutCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"

namespace lg {

void NutCounter::Update() {
    const int nuts = engine().prefs().GetInt(keys::NutCount, 0);
    if (shown_ == nuts) return;
    if (auto* label = gameObject().GetComponent<Label>()) label->text = std::to_string(nuts);
    shown_ = nuts;
}

}  // namespace lg
