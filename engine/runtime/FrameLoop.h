#pragma once

namespace lg {

class Engine;

// Where frames come from: a window with real time, or the fixed steps of a headless run.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds this frame's input to the engine; false when the platform asks to close.
    virtual bool pump(Engine& engine) = 0;
    // The length of the frame about to run, in seconds.
    virtual double frameSeconds() = 0;
    // Shows the frame.
    virtual void present(Engine& engine) = 0;
    // A frame that shows nothing new (a scene loaded at its end, not yet started): the picture
    // before it stays on the screen.
    virtual void hold(Engine&) {}
};

// One frame: input, the engine's step, the picture (or, when a scene was loaded at the end of the
// step, the picture before, until the next frame has started the scene's objects). False, and
// no frame, once the game has quit or the platform asks to close.
bool runFrame(Engine& engine, Backend& backend);

// What the platform brings the engine before its first scene: in a browser, the files the page
// fetches after the game has started (Resources::arrivals). Nothing elsewhere.
void preparePlatform(Engine& engine);

// Runs frames until the game quits or the platform closes; returns the process exit status.
// (In a browser the browser calls for the frames: engine/web has its own.)
int runLoop(Engine& engine, Backend& backend);

}  // namespace lg
