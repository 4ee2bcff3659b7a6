#include "ui/TargetMoment.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Store.h"
#include "formats/PlayerData.h"
#include "progress/GUIManager.h"
#include "ui/TargetStatus.h"

namespace lg {

void TargetMoment::remapReferences(const CloneMap& map) { tick = map.remap(tick); }

void TargetMoment::Update() {
    const BoardManager* board = BoardManager::instance();
    const GUIManager* gui = GUIManager::instance();
    if (!board || !gui) return;
    const bool met = mainTargetMet(targetStatus(*board, gui->Score()));
    // A target met from the first look (or one lost again, which no mode allows) gets no moment.
    if (met && met_ == false && t_ < 0) {
        t_ = 0;
        if (tick) tick->SetActive(true);
    }
    met_ = met;
    if (t_ < 0) return;
    const bool still = reducedMotion(engine().prefs(), engine().application().systemReducesMotion());
    t_ += engine().time().deltaTime;
    const double u = std::min(t_ / kPopSeconds, 1.0);
    const float k = still ? 1.f : 1 + 0.25f * static_cast<float>(std::sin(u * 3.14159265358979));
    gameObject().localScale = {k, k, 1};
    if (auto* image = tick ? tick->GetComponent<Image>() : nullptr)
        image->color.a = still ? static_cast<float>(std::min(t_ / kTickFadeSeconds, 1.0)) : 1.f;
    if (tick) {
        // The tick lands with a little bounce of its own.
        const float s = still ? 1.f : static_cast<float>(0.4 + 0.6 * u + 0.3 * std::sin(u * 3.14159265358979));
        tick->localScale = {s, s, 1};
    }
}

}  // namespace lg
