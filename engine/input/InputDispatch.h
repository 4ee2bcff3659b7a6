#pragma once
#include "engine/input/Input.h"

namespace lg {

class World;

// Turns the frame's finger and key events into touch calls on UI buttons and world objects.
// The UI takes a touch first; the world under a UI element gets none.
class InputDispatch {
public:
    explicit InputDispatch(World& world);
    InputDispatch(const InputDispatch&) = delete;
    InputDispatch& operator=(const InputDispatch&) = delete;

    [[nodiscard]] Input& input() { return input_; }
    // The frame's input pass: the queued events, in order.
    void deliver();

private:
    void forget(const GameObject& object);
    World& world_;
    Input input_;
};

}  // namespace lg
