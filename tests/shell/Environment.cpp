// The program's tests run on SDL's offscreen video and dummy sound, wherever they are started
// from (ctest or by hand), unless the environment already names a driver.
#include <cstdlib>

namespace {

const bool kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
