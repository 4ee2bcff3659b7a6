/*
 * Takes a frame through input, step and picture, and outside a browser repeats this until a frame
 * is refused; a quit asked for during a step takes effect when the next frame begins.
 */
#include "engine/runtime/FrameLoop.h"

#include "engine/runtime/Engine.h"

namespace lg {

bool runFrame(Engine& engine, Backend& backend) {
    if (engine.application().quitRequested() || !backend.pump(engine)) return false;
    engine.step(backend.frameSeconds());
    if (engine.world().activeSceneStarted()) backend.present(engine);
    else backend.hold(engine);
    return true;
}

#ifndef __EMSCRIPTEN__  // in a browser the loop is the browser's: engine/web
void preparePlatform(Engine&) {}

int runLoop(Engine& engine, Backend& backend) {
    while (runFrame(engine, backend)) {
    }
    return 0;
}
#endif

}  // namespace lg
