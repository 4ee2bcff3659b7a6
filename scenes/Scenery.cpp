#include "scenes/Scenery.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace lg::scenery {

void leaves(Engine& engine, float cameraSize) {
    const Sprite* leaf = engine.sprites().get("Leaf");
    if (!leaf) {
        Sprite s;
        s.name = "Leaf";
        s.width = s.height = 256;
        s.pixelsPerUnit = 100;
        s.fill = Color{1, 1, 1, 1};
        s.cornerRadius = 0.5f;
        leaf = engine.sprites().add(std::move(s));
    }
    GameObject& group = engine.CreateObject("Leaves");
    // Fixed places (not random: every run, and every screenshot, looks the same), in units of the
    // camera size so the pattern scales with the view.
    struct Place {
        float x, y, size, alpha;
    };
    // size: the leaf's diameter, also in camera sizes. Kept small and few: each is a blended
    // picture, and a screen's worth of them costs a software renderer dear.
    constexpr Place places[] = {{-0.78f, 0.92f, 0.55f, 0.10f}, {0.85f, 0.62f, 0.45f, 0.08f}, {-0.92f, 0.10f, 0.40f, 0.07f}, {0.80f, -0.30f, 0.50f, 0.07f}, {-0.62f, -0.72f, 0.60f, 0.09f}, {0.72f, -1.05f, 0.45f, 0.08f}, {-0.15f, 1.30f, 0.50f, 0.06f}, {1.15f, 1.25f, 0.55f, 0.07f}, {-1.20f, -1.25f, 0.55f, 0.07f}};
    int i = 0;
    for (const Place& p : places) {
        GameObject& o = engine.CreateObject("Leaf" + std::to_string(i++), &group);
        o.localPosition = {p.x * cameraSize, p.y * cameraSize, 0};
        const float scale = p.size * cameraSize / leaf->worldSize().x;
        o.localScale = {scale, scale, 1};
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = leaf;
        r.color = Color{0.85f, 1.0f, 0.8f, p.alpha};
        r.sortingOrder = -100;
    }
}

}  // namespace lg::scenery
