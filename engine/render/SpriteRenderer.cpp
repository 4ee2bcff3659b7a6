/*
 * Works out world rectangles from an object's position and scale, and converts points between
 * canvas pixels and world units through a camera. The results are computed anew on each call from
 * the object's transform, so a moved or rescaled object needs no refresh. Both point conversions
 * and the view size share one scale, pixelsPerUnit(), and the canvas size of the object's world.
 */
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"

namespace lg {

namespace {
nlohmann::json colorJson(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Rect SpriteRenderer::bounds() const {
    const Vec3 p = gameObject().position();
    if (!sprite) return {{p.x, p.y}, {0, 0}};
    const Vec3 s = gameObject().lossyScale();
    const Vec2 size = sprite->worldSize();
    // The absolute value keeps the size positive for a mirrored object: 200 pixels at 100 per unit
    // and scale -1.5 give a width of 3.
    return {{p.x, p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

bool SpriteRenderer::visible() const { return enabled && sprite && gameObject().activeInHierarchy(); }

void SpriteRenderer::describe(nlohmann::json& out) const {
    out["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    out["tint"] = colorJson(color);
    out["enabled"] = enabled;
}

Rect BoxCollider::bounds() const {
    const Vec3 p = gameObject().position();
    const Vec3 s = gameObject().lossyScale();
    return {{p.x, p.y}, {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}};
}

// Must not be called with an orthographicSize of zero, since the result is a divisor in the
// conversions.
float Camera::pixelsPerUnit() const { return static_cast<float>(kCanvasHeight) / (2.f * orthographicSize); }

Vec2 Camera::ScreenToWorldPoint(Vec2 canvas) const {
    const Vec3 c = gameObject().position();
    const float ppu = pixelsPerUnit();
    const Vec2 size = canvasSize(gameObject().world());
    // Canvas y runs down and world y up, hence the minus: at 100 pixels per unit, 200 pixels below
    // the middle is 2 units below the camera.
    return {c.x + (canvas.x - size.x * 0.5f) / ppu, c.y - (canvas.y - size.y * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const Vec3 c = gameObject().position();
    const float ppu = pixelsPerUnit();
    const Vec2 size = canvasSize(gameObject().world());
    return {size.x * 0.5f + (world.x - c.x) * ppu, size.y * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Camera::viewSize() const {
    const Vec2 size = canvasSize(gameObject().world());
    const float ppu = pixelsPerUnit();
    return {size.x / ppu, size.y / ppu};
}

void Camera::describe(nlohmann::json& out) const { out["orthographicSize"] = orthographicSize; }

Camera* findMainCamera(const World& world) {
    Camera* found = nullptr;
    std::function<void(GameObject&)> search = [&](GameObject& o) {
        // An inactive object rules out its whole subtree; once a camera is found, the remaining
        // calls return at once.
        if (found || !o.activeSelf()) return;
        if (auto* c = o.GetComponent<Camera>()) {
            found = c;
            return;
        }
        for (const auto& child : o.children()) search(*child);
    };
    world.forEachRoot(search);
    return found;
}

}  // namespace lg
