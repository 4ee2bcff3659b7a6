#include "engine/runtime/FrameLoop.h"

#include "engine/runtime/Engine.h"

namespace lg {

#ifndef __EMSCRIPTEN__  // in a browser the loop is the browser's: engine/web
int runLoop(Engine& engine, Backend& backend) {
    while (!engine.application().quitRequested()) {
        if (!backend.pump(engine)) break;
        engine.step(backend.frameSeconds());
        backend.present(engine);
    }
    return 0;
}
#endif

}  // namespace lg
