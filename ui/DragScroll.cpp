#include "ui/DragScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace lg {

namespace {
constexpr float kDragThreshold = 24;  // a finger that moves this far (canvas pixels) is scrolling, not touching
}  // namespace

std::optional<std::size_t> DragScroll::follow(const Input& input, const Rect& area, std::size_t first, float step) {
    const auto& touch = input.touch();
    if (!touch) return std::nullopt;
    if (touch->phase == TouchPhase::Began) {
        tracking_ = area.contains(touch->position);
        dragged_ = false;
        pressedY_ = touch->position.y;
        pressedFirst_ = first;
        return std::nullopt;
    }
    if (!tracking_) return std::nullopt;
    if (touch->phase == TouchPhase::Ended) tracking_ = false;
    // Canvas y grows downwards: a finger going up brings later items into view.
    const float moved = pressedY_ - touch->position.y;
    dragged_ = dragged_ || std::fabs(moved) > kDragThreshold;
    if (!dragged_) return std::nullopt;
    const long to = static_cast<long>(pressedFirst_) + std::lround(moved / step);
    return static_cast<std::size_t>(std::max(0L, to));
}

}  // namespace lg
