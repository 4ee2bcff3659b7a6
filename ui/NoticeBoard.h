#pragma once
#include <string>

namespace lg {

class Engine;

// A message across the top of the screen about a fault the player should know of (a dictionary
// that cannot be read, say). It stays over every scene until the player closes it.
struct NoticeBoard {
    static void show(Engine& engine, const std::string& text);
    // Takes the notice away, if it still shows this text.
    static void hide(Engine& engine, const std::string& text);
};

}  // namespace lg
