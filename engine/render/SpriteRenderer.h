#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace lg {

class World;

// Draws a sprite in the world at its object's position and scale. No sprite: draws nothing.
class SpriteRenderer : public Component {
public:
    LG_COMPONENT(SpriteRenderer)
    const Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool enabled = true;
    int sortingOrder = 0;  // higher is drawn later, on top

    // World bounds of the shown sprite; zero size when there is none.
    [[nodiscard]] Rect bounds() const;
    [[nodiscard]] bool visible() const;
    void describe(nlohmann::json& out) const override;
};

// The touch area of a world object: a rectangle around its position, in local units.
class BoxCollider : public Component {
public:
    LG_COMPONENT(BoxCollider)
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size) : size(size) {}
    Vec2 size{1, 1};
    bool enabled = true;
    [[nodiscard]] Rect bounds() const;
};

// The orthographic world camera. The view fills the canvas; orthographicSize is half its height.
class Camera : public Component {
public:
    LG_COMPONENT(Camera)
    float orthographicSize = 5;
    Color background = Color::rgb(32, 44, 64);

    // Canvas pixels (top left origin, y down) to world, and back.
    [[nodiscard]] Vec2 ScreenToWorldPoint(Vec2 canvas) const;
    [[nodiscard]] Vec2 WorldToScreenPoint(Vec2 world) const;
    // Canvas pixels per world unit: the orthographic size is half the height of the reference
    // canvas, so a taller screen shows more world above and below, never less across.
    [[nodiscard]] float pixelsPerUnit() const;
    // The world area shown, in world units (width, height).
    [[nodiscard]] Vec2 viewSize() const;
    void describe(nlohmann::json& out) const override;
};

// The camera the world is drawn with: the first active object with a camera, active scene first.
[[nodiscard]] Camera* findMainCamera(const World& world);

}  // namespace lg
