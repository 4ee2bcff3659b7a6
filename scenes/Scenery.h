#pragma once

namespace lg {
class Engine;
}

namespace lg::scenery {

// Soft leaves of the grove behind a scene: large faint shapes in the world, spread over more than
// the tallest and the widest screen shows, so every screen's background is filled and alive.
void leaves(Engine& engine, float cameraSize);

}  // namespace lg::scenery
