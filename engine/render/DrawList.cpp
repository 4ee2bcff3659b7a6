/*
 * Flattens the world into a list of draw items, back to front: world sprites, world canvases,
 * screen canvases, then whole-screen ones. One walk of the hierarchy sorts objects into sprites
 * and canvases; each canvas is then walked on its own, handing every active element's rectangle
 * and scale to a visitor. The same canvas walk serves forEachUiElement and, through it,
 * pageColour, so they see the rectangles that are drawn.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace lg {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Whether a rectangle (grown by `margin` on every side) reaches into the canvas at all: what lies
// wholly outside is left out of the list, so a long scrolling map costs only what it shows.
bool onCanvas(const Rect& r, Vec2 canvas, float margin) {
    const float hx = r.size.x * 0.5f + margin, hy = r.size.y * 0.5f + margin;
    return r.center.x + hx >= 0 && r.center.x - hx <= canvas.x && r.center.y + hy >= 0 && r.center.y - hy <= canvas.y;
}

struct WorldSprite {
    const SpriteRenderer* renderer;
    std::size_t order;  // hierarchy order breaks ties between equal sorting orders
};

// An inactive object hides everything below it. A canvas ends the descent, so sprite renderers
// under it are not gathered, and a canvas nested in another is not listed by itself: walkUi meets
// it as an ordinary child.
void collect(GameObject& object, std::vector<WorldSprite>& sprites, std::vector<GameObject*>& canvases) {
    if (!object.activeSelf()) return;
    if (object.GetComponent<Canvas>()) {
        canvases.push_back(&object);
        return;
    }
    if (auto* r = object.GetComponent<SpriteRenderer>(); r && r->enabled && r->sprite)
        sprites.push_back({r, sprites.size()});
    for (const auto& c : object.children()) collect(*c, sprites, canvases);
}

using UiVisitor = std::function<void(GameObject&, const Rect&, Vec2 scale)>;

// Every active UI element below, each rectangle worked out from its parent's on the way down.
void walkUi(GameObject& object, const Rect& parentRect, Vec2 parentScale, const UiVisitor& fn) {
    if (!object.activeSelf()) return;
    Rect rect = parentRect;
    const Vec2 scale{parentScale.x * object.localScale.x, parentScale.y * object.localScale.y};
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rect = rt->rectIn(parentRect, parentScale);
        // The visitor runs before the children are walked, so a parent's items come earlier in the
        // list and lie under its children's. An object without a RectTransform is not visited, but
        // its scale still reaches its children.
        fn(object, rect, scale);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) walkUi(*object.child(i), rect, scale, fn);
}

// A screen canvas covers the screen; a world canvas stands where its object stands, its canvas
// pixels Canvas::kWorldPixelsPerUnit to a world unit, shown through the camera.
void walkCanvas(const World& world, GameObject& canvas, const UiVisitor& fn) {
    // Never null here: the objects passed in come from collect, which lists only those with a
    // Canvas.
    const auto* c = canvas.GetComponent<Canvas>();
    Rect whole;
    Vec2 scale{1, 1};
    if (c->worldSpace) {
        const Camera* camera = findMainCamera(world);
        if (!camera) return;
        const Vec3 p = canvas.position();
        const Vec3 s = canvas.lossyScale();
        // Screen canvas pixels per pixel of this canvas. With a camera at 150 pixels to a world
        // unit k is 1.5, so an element 200 wide on an unscaled canvas spans 2 units and shows 300
        // wide.
        const float k = camera->pixelsPerUnit() / Canvas::kWorldPixelsPerUnit;
        scale = {k * s.x, k * s.y};
        const auto* rt = canvas.GetComponent<RectTransform>();
        // Without a RectTransform the canvas is a point: its children's anchors all fall on the
        // object's position, and a stretched child has no size.
        const Vec2 size = rt ? Vec2{rt->width * std::fabs(scale.x), rt->height * std::fabs(scale.y)} : Vec2{0, 0};
        whole = {camera->WorldToScreenPoint({p.x, p.y}), size};
    } else {
        const Vec2 size = c->wholeScreen ? wholeScreenSize(world) : canvasSize(world);
        whole = {{size.x * 0.5f, size.y * 0.5f}, size};
    }
    for (std::size_t i = 0; i < canvas.childCount(); ++i) walkUi(*canvas.child(i), whole, scale, fn);
}

// Null `sprites` means the caller wants only the canvases; the sprites found go into a local list
// and are dropped.
std::vector<GameObject*> canvasesInOrder(const World& world, std::vector<WorldSprite>* sprites) {
    std::vector<WorldSprite> ignored;
    std::vector<GameObject*> canvases;
    world.forEachRoot([&](GameObject& root) { collect(root, sprites ? *sprites : ignored, canvases); });
    // World canvases first (they belong to the world, under the screen's), whole-screen ones
    // last (the platform's views over the game), each group by sorting order.
    auto layer = [](const Canvas* c) { return c->worldSpace ? 0 : (c->wholeScreen ? 2 : 1); };
    // Stable, so canvases of the same layer and sorting order keep their hierarchy order, the
    // later one on top.
    std::stable_sort(canvases.begin(), canvases.end(), [&](GameObject* a, GameObject* b) {
        const auto* ca = a->GetComponent<Canvas>();
        const auto* cb = b->GetComponent<Canvas>();
        if (layer(ca) != layer(cb)) return layer(ca) < layer(cb);
        return ca->sortingOrder < cb->sortingOrder;
    });
    return canvases;
}

}  // namespace

// Elements come in drawing order, so of several that overlap at a point the last one visited is on
// top.
void forEachUiElement(const World& world, const std::function<void(GameObject&, const Rect&)>& fn) {
    for (GameObject* canvas : canvasesInOrder(world, nullptr))
        if (!canvas->GetComponent<Canvas>()->worldSpace)
            walkCanvas(world, *canvas, [&](GameObject& o, const Rect& rect, Vec2) { fn(o, rect); });
}

Color pageColour(const World& world) {
    const Camera* camera = findMainCamera(world);
    Color c = camera ? camera->background : Color{0.14f, 0.16f, 0.27f, 1};
    const Vec2 canvas = canvasSize(world);
    forEachUiElement(world, [&](GameObject& o, const Rect& rect) {
        const auto* image = o.GetComponent<Image>();
        // Only plain panels count, as a picture has no single colour to blend.
        if (!image || !image->enabled || image->sprite) return;
        // Half a pixel of slack at each edge keeps float rounding from ruling out a panel that
        // fills the canvas.
        const bool covers = rect.center.x - rect.size.x / 2 <= 0.5f && rect.center.y - rect.size.y / 2 <= 0.5f &&
                            rect.center.x + rect.size.x / 2 >= canvas.x - 0.5f && rect.center.y + rect.size.y / 2 >= canvas.y - 0.5f;
        if (!covers) return;
        const float a = std::clamp(image->color.a, 0.f, 1.f);
        // Panels arrive back to front, so each is laid over the colour so far: black at alpha 0.5
        // over 0.4 gives 0.2.
        c = {c.r * (1 - a) + image->color.r * a, c.g * (1 - a) + image->color.g * a, c.b * (1 - a) + image->color.b * a, 1};
    });
    return c;
}

DrawList buildDrawList(const World& world, const SpriteLibrary& library) {
    DrawList list;
    list.canvas = canvasSize(world);
    list.wholeScreen = wholeScreenSize(world);
    list.spriteGeneration = library.generation();
    std::vector<WorldSprite> sprites;
    const auto canvases = canvasesInOrder(world, &sprites);

    // Without a main camera no sprites are listed and the background keeps its default; screen
    // canvases are still walked below.
    if (const Camera* camera = findMainCamera(world)) {
        list.background = camera->background;
        // Stable, so sprites with equal sorting orders stay in the hierarchy order in which
        // collect found them.
        std::stable_sort(sprites.begin(), sprites.end(), [](const WorldSprite& a, const WorldSprite& b) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        });
        const float ppu = camera->pixelsPerUnit();
        for (const auto& ws : sprites) {
            const SpriteRenderer& r = *ws.renderer;
            const Rect world = r.bounds();
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = r.sprite;
            item.color = r.color;
            item.rotation = r.gameObject().rotation();
            item.dest = {camera->WorldToScreenPoint(world.center), {world.size.x * ppu, world.size.y * ppu}};
            // A turned sprite may reach as far as its half diagonal.
            const float turnedReach = item.rotation == 0 ? 0 : std::hypot(item.dest.size.x, item.dest.size.y) * 0.5f;
            if (!onCanvas(item.dest, list.canvas, turnedReach)) {
                // A file sprite out of view but within one canvas height of it, on any side, is
                // noted in nearby instead of drawn. The same sprite is listed again for each such
                // renderer.
                if (r.sprite->kind == Sprite::Kind::File && onCanvas(item.dest, list.canvas, turnedReach + list.canvas.y))
                    list.nearby.push_back(r.sprite);
                continue;
            }
            list.items.push_back(item);
        }
    }

    for (GameObject* canvas : canvases) {
        const bool inWorld = canvas->GetComponent<Canvas>()->worldSpace;
        const bool overStrip = canvas->GetComponent<Canvas>()->wholeScreen;
        walkCanvas(world, *canvas, [&](GameObject& o, const Rect& rect, Vec2 scale) {
            // A label in the world may run past its rectangle: keep it while it is near the screen.
            if (inWorld && !onCanvas(rect, list.canvas, std::max(rect.size.x, rect.size.y))) return;
            // The image goes in before the label, so an object with both shows its text over its
            // picture.
            if (const auto* image = o.GetComponent<Image>(); image && image->enabled) {
                DrawItem item;
                item.kind = image->sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
                item.sprite = image->sprite;
                item.dest = rect;
                item.color = image->color;
                if (const auto* button = o.GetComponent<Button>()) {
                    // Not being pressable wins over being pressed: the two tints are never
                    // combined.
                    if (!button->interactable) item.color = multiply(item.color, button->disabledTint);
                    else if (button->pressed) item.color = multiply(item.color, button->pressedTint);
                }
                item.fill = image->filled ? std::clamp(image->fillAmount, 0.f, 1.f) : 1.f;
                if (image->preserveAspect && image->sprite) {
                    const float aspect = static_cast<float>(image->sprite->width) / static_cast<float>(image->sprite->height);
                    // Shrinks one side and keeps the centre. A 200 x 100 sprite (aspect 2) in a
                    // 300 x 300 rectangle keeps its width and becomes 150 high.
                    if (rect.size.x / rect.size.y > aspect) item.dest.size.x = rect.size.y * aspect;
                    else item.dest.size.y = rect.size.x / aspect;
                }
                item.wholeScreen = overStrip;
                list.items.push_back(item);
            }
            if (const auto* label = o.GetComponent<Label>(); label && label->enabled && !label->text.empty()) {
                DrawItem item;
                item.kind = DrawItem::Kind::Text;
                // Text gets the element's full rectangle, even where preserveAspect narrowed the
                // image's.
                item.dest = rect;
                item.text = label->text;
                // Only the vertical scale sizes the font, and a mirrored element still gets a
                // positive size.
                item.fontSize = label->fontSize * std::fabs(scale.y);
                item.color = label->color;
                item.align = label->align;
                item.wholeScreen = overStrip;
                list.items.push_back(item);
            }
        });
    }
    return list;
}

}  // namespace lg
