#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace lg {

class GameObject;

// Positions are canvas pixels: origin at the top left of the 1080 x 1920 canvas, y downwards.
struct InputEvent {
    enum class Type {
        Press,
        Move,
        Release,
        Back
    };
    Type type;
    Vec2 position;
};

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended
};

struct Touch {
    Vec2 position;
    TouchPhase phase;
};

// One finger (a touch or the mouse) and the back key, as seen during the current frame.
class Input {
public:
    void push(InputEvent event) { queue_.push_back(event); }

    // The finger this frame, if it is down or was lifted during the frame.
    [[nodiscard]] const std::optional<Touch>& touch() const { return touch_; }
    [[nodiscard]] int touchCount() const { return touch_ ? 1 : 0; }
    // The back key (Escape, the phone's back button) went down during this frame.
    [[nodiscard]] bool backKeyDown() const { return backDown_; }
    // The finger is over a user-interface element that takes touches.
    [[nodiscard]] bool isPointerOverUI() const { return overUI_; }

    // Something drawn over the whole game may take the back key before the game sees it (a
    // full-screen ad does, as a phone's ad screen would): the handler returns true when it took
    // the key, and then backKeyDown() stays false for the frame. One handler per owner.
    void claimBackKey(const void* owner, std::function<bool()> handler);
    void releaseBackKey(const void* owner);

private:
    friend class InputDispatch;
    std::vector<InputEvent> queue_;
    std::vector<std::pair<const void*, std::function<bool()>>> backClaims_;
    std::optional<Touch> touch_;
    bool backDown_ = false;
    bool overUI_ = false;
    bool fingerDown_ = false;
    GameObject* pressedWorld_ = nullptr;
    GameObject* hoveredWorld_ = nullptr;
    GameObject* pressedButton_ = nullptr;
};

}  // namespace lg
