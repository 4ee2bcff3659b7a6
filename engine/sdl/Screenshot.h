#pragma once
#include <filesystem>

namespace lg {
class Engine;
}

namespace lg::sdl {

// Draws the current frame offscreen (no window, no display needed) at width x height pixels and
// writes it as a PNG. Throws std::runtime_error on failure.
void saveScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                    const std::filesystem::path& fontFile);

}  // namespace lg::sdl
