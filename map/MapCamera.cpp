#include "map/MapCamera.h"

#include "map/WaypointsMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace lg {

namespace {
// A finger that moves the map this far (canvas pixels) is dragging it, no longer tapping.
constexpr float kDragThreshold = 24;
}  // namespace

void MapCamera::remapReferences(const CloneMap& map) {
    camera = map.remap(camera);
    walker = map.remap(walker);
}

void MapCamera::Awake() { _transform = &gameObject(); }

Vec2 MapCamera::clamped(Vec2 p) const {
    if (!camera) return p;
    // h = 2 × the orthographic size of the reference screen; the view's real shape follows the screen.
    const Vec2 view = camera->viewSize();
    const float w = view.x, h = view.y;
    const Vec2 lo{Bounds.center.x - Bounds.size.x * 0.5f, Bounds.center.y - Bounds.size.y * 0.5f};
    const Vec2 hi{Bounds.center.x + Bounds.size.x * 0.5f, Bounds.center.y + Bounds.size.y * 0.5f};
    // The lower limit first, then the upper: a view larger than the bounds stands at the upper
    // limit (its right or top edge on the bounds'), and the background is drawn beyond them.
    return {std::min(std::max(p.x, lo.x + w / 2), hi.x - w / 2), std::min(std::max(p.y, lo.y + h / 2), hi.y - h / 2)};
}

void MapCamera::SetPosition(Vec2 p) {
    const Vec2 c = clamped(p);
    const Vec3 at = _transform->position();
    _transform->setPosition({c.x, c.y, at.z});
}

void MapCamera::Update() {
    const Input& input = engine().input();
    // The view changes with the screen (a window resized, a banner's strip come or gone): the
    // camera is held to the clamp of the view it has now.
    if (camera) {
        const Vec3 at = _transform->position();
        SetPosition({at.x, at.y});
    }
    // The character in view while it walks: the camera closes in on it, quickly but smoothly.
    if (walker && walker->isRunning() && input.touchCount() == 0) {
        const Vec3 at = _transform->position(), to = walker->gameObject().position();
        const float k = std::min(1.f, 8 * static_cast<float>(engine().time().deltaTime));
        SetPosition({at.x + (to.x - at.x) * k, at.y + (to.y - at.y) * k});
    }
    if (input.touchCount() != 1 || !camera) return;
    const Touch& touch = *input.touch();
    if (touch.phase == TouchPhase::Began) {
        _prevPosition = pressedAt_ = touch.position;
        tracking_ = !input.isPointerOverUI();  // a drag that starts on a button moves nothing
        dragged_ = false;
        return;
    }
    if (touch.phase != TouchPhase::Moved || !tracking_ || input.isPointerOverUI()) return;
    const Vec2 before = camera->ScreenToWorldPoint(_prevPosition);
    const Vec2 now = camera->ScreenToWorldPoint(touch.position);
    const Vec3 at = _transform->position();
    SetPosition(Vec2{at.x, at.y} + (before - now));
    _prevPosition = touch.position;
    dragged_ = dragged_ || std::hypot(touch.position.x - pressedAt_.x, touch.position.y - pressedAt_.y) > kDragThreshold;
}

}  // namespace lg
