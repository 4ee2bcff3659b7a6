#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

class Camera;
class WaypointsMover;

// The map's camera: follows one finger dragging across the screen (not one that started on the
// user interface) and never shows anything outside its bounds, unless its view is larger than
// them: then it stands at their upper limit.
class MapCamera : public Behaviour {
public:
    LG_COMPONENT(MapCamera)
    Camera* camera = nullptr;
    Rect Bounds;  // the world area the camera may show
    // The walking character, followed while it walks (unless a finger drags the map).
    const WaypointsMover* walker = nullptr;

    void remapReferences(const CloneMap& map) override;
    void Awake() override;
    void Update() override;

    // Places the camera at p, clamped so the view stays inside the bounds.
    void SetPosition(Vec2 p);
    [[nodiscard]] Vec2 clamped(Vec2 p) const;
    // The finger has moved the camera during the touch going on (or just ended): a drag, not a tap.
    [[nodiscard]] bool dragged() const { return dragged_; }

private:
    Vec2 _prevPosition;
    Vec2 pressedAt_;
    GameObject* _transform = nullptr;
    bool tracking_ = false;  // the touch began off the user interface
    bool dragged_ = false;
};

}  // namespace lg
