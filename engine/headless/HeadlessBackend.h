#pragma once
#include "engine/runtime/FrameLoop.h"

namespace lg {

// Frames of exactly 1/60 s, no window, no sound device: the backend of tests and scripts.
class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    bool pump(Engine&) override { return true; }
    double frameSeconds() override { return kFrameSeconds; }
    void present(Engine&) override {}
};

}  // namespace lg
