#pragma once
#include <cstdint>

namespace lg {

// Frame clock: the time at the start of the current frame and the step that led to it.
struct Time {
    double time = 0;       // seconds since the engine started
    double deltaTime = 0;  // seconds since the previous frame
    std::uint64_t frameCount = 0;
};

}  // namespace lg
