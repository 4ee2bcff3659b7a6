#pragma once
#include <string>

namespace lg {

class Engine;

// A line near the bottom of the screen while the game waits for something on its way (the
// words a level needs, say): over every scene, taking no touch, gone when the wait is over.
struct WaitNote {
    static void show(Engine& engine, const std::string& text);
    static void hide(Engine& engine);
    // The text shown, "" when none.
    static std::string shown(Engine& engine);
};

}  // namespace lg
