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
    // A view wider (or taller) than the bounds is centred on them and stays there: the map cannot
    // be dragged that way, and the bands beside it stay even.
    const auto axis = [](float v, float low, float high, float size) {
        return size >= high - low ? (low + high) / 2 : std::min(std::max(v, low + size / 2), high - size / 2);
    };
    return {axis(p.x, lo.x, hi.x, w), axis(p.y, lo.y, hi.y, h)};
}

void MapCamera::SetPosition(Vec2 p) {
    const Vec2 c = clamped(p);
    const Vec3 at = _transform->position();
    _transform->setPosition({c.x, c.y, at.z});
}

void MapCamera::Update() {
    const Input& input = engine().input();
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
