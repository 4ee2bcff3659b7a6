/*
 * Works out the canvas size from the screen's shape, and UI rectangles from those of their
 * ancestors. rectIn does one step, from a parent's rectangle and scale to the child's; canvasRect
 * climbs to the nearest canvas or root and applies that step on the way back down. The describe
 * methods put an element's state into JSON.
 */
#include "engine/render/Canvas.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"

namespace lg {

Vec2 canvasSizeFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)};
    const float aspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    constexpr float reference = static_cast<float>(kCanvasHeight) / static_cast<float>(kCanvasWidth);
    // A 720 x 1600 screen (aspect 2.22, over the reference 1.78) gives 1080 x 2400; a 1200 x 1600
    // one (1.33) gives 1440 x 1920.
    if (aspect >= reference) return {static_cast<float>(kCanvasWidth), std::round(static_cast<float>(kCanvasWidth) * aspect)};
    return {std::round(static_cast<float>(kCanvasHeight) / aspect), static_cast<float>(kCanvasHeight)};
}

Vec2 canvasSize(const World& world) {
    return canvasSizeFor(world.application().screenWidth(), world.application().gameHeight());
}

Vec2 wholeScreenSize(const World& world) {
    const Application& app = world.application();
    const Vec2 game = canvasSize(world);
    const float perPixel = app.screenWidth() > 0 ? game.x / static_cast<float>(app.screenWidth()) : 1.f;
    return {game.x, game.y + static_cast<float>(app.bottomStrip()) * perPixel};
}

namespace {

// The rectangle and the accumulated scale of an object, from the canvas down.
Rect rectOf(const GameObject& o, Vec2& scale) {
    const GameObject* parent = o.parent();
    if (const auto* canvas = o.GetComponent<Canvas>(); canvas || !parent) {
        const Vec2 size = canvas && canvas->wholeScreen ? wholeScreenSize(o.world()) : canvasSize(o.world());
        scale = {1, 1};
        return {{size.x * 0.5f, size.y * 0.5f}, size};
    }
    Vec2 parentScale;
    const Rect parentRect = rectOf(*parent, parentScale);
    const auto* rt = o.GetComponent<RectTransform>();
    if (!rt) {  // a plain object between UI elements passes its parent's rectangle on
        scale = {parentScale.x * o.localScale.x, parentScale.y * o.localScale.y};
        return parentRect;
    }
    scale = {parentScale.x * o.localScale.x, parentScale.y * o.localScale.y};
    // rectIn multiplies in the object's own scale itself, so it gets the parent's scale; passing
    // `scale` would count it twice.
    return rt->rectIn(parentRect, parentScale);
}

}  // namespace

Rect RectTransform::rectIn(const Rect& parent, Vec2 parentScale) const {
    const GameObject& o = gameObject();
    const Vec2 scale{parentScale.x * o.localScale.x, parentScale.y * o.localScale.y};
    // The parent's rectangle already includes the parent's scale, so a stretched size takes only
    // the local one; width and height are unscaled and take both.
    const Vec2 size = stretch ? Vec2{parent.size.x * std::fabs(o.localScale.x), parent.size.y * std::fabs(o.localScale.y)}
                              : Vec2{width * std::fabs(scale.x), height * std::fabs(scale.y)};
    // Anchors and local positions run y up, rectangles y down, hence the minus signs below. In an
    // unscaled 1080 x 1920 parent centred on (540, 960), anchor (0.5, 1) with local y -100 gives
    // 960 - 960 + 100 = 100, just under the top edge.
    const float x = parent.center.x + (anchor.x - 0.5f) * parent.size.x + o.localPosition.x * parentScale.x;
    const float y = parent.center.y - (anchor.y - 0.5f) * parent.size.y - o.localPosition.y * parentScale.y;
    return {{x, y}, size};
}

Rect RectTransform::canvasRect() const {
    Vec2 scale;
    return rectOf(gameObject(), scale);
}

void RectTransform::describe(nlohmann::json& out) const {
    const Rect r = canvasRect();
    out["rect"] = {r.center.x, r.center.y, r.size.x, r.size.y};
}

void Image::describe(nlohmann::json& out) const {
    out["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    out["tint"] = {color.r, color.g, color.b, color.a};
    if (filled) out["fill"] = fillAmount;
    out["enabled"] = enabled;
}

void Label::describe(nlohmann::json& out) const {
    out["text"] = text;
    out["enabled"] = enabled;
}

void Button::describe(nlohmann::json& out) const { out["pressable"] = interactable; }

}  // namespace lg
