#pragma once
#include <cstddef>
#include <optional>

#include "engine/core/Math.h"

namespace lg {

class Input;

// A finger dragged up or down an area steps a list through its items, one item for every `step`
// canvas pixels it moves (up brings later items into view). A drag is no touch: dragged() holds
// from the drag until the next press, so a button the finger lifts on can ignore it.
class DragScroll {
public:
    // Follows this frame's finger over `area` (canvas pixels); the first item to show when the
    // finger has moved the list, from `first`, kept to 0 and up.
    std::optional<std::size_t> follow(const Input& input, const Rect& area, std::size_t first, float step);
    [[nodiscard]] bool dragged() const { return dragged_; }
    void reset() { tracking_ = dragged_ = false; }

private:
    bool tracking_ = false;
    bool dragged_ = false;
    float pressedY_ = 0;
    std::size_t pressedFirst_ = 0;
};

}  // namespace lg
