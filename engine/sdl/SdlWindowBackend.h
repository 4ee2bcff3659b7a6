#pragma once
#include <filesystem>
#include <memory>

#include "engine/runtime/FrameLoop.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"

namespace lg {
class DataArrivals;
class Log;
}  // namespace lg

namespace lg::sdl {

// The game in a real, resizable window: hardware rendering (software when there is none),
// mouse or touch as one finger, Escape and the phone's back button as the back key.
class SdlWindowBackend : public Backend {
public:
    static constexpr Uint64 kFramesPerSecond = 60;

    // Throws std::runtime_error when no window can be opened. `arrivals`: the pictures still on
    // their way, if any.
    SdlWindowBackend(int width, int height, std::filesystem::path fontFile, Log& log, DataArrivals* arrivals = nullptr);
    ~SdlWindowBackend() override;

    bool pump(Engine& engine) override;
    double frameSeconds() override;
    void present(Engine& engine) override;
    void hold(Engine& engine) override;

private:
    void keepPace();
    Window window_;
    Renderer renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
    Uint64 lastCounter_ = 0;
    Uint64 nextFrame_ = 0;  // when the next frame may be shown
    bool fingerDown_ = false;
};

}  // namespace lg::sdl
