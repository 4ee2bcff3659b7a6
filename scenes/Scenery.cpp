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
    constexpr Place places[] = {{-0.78f, 0.92f, 1.9f, 0.10f}, {0.85f, 0.70f, 1.5f, 0.08f}, {-0.95f, 0.20f, 1.2f, 0.07f},
                                {0.70f, -0.05f, 1.7f, 0.06f}, {-0.60f, -0.62f, 2.2f, 0.09f}, {0.90f, -0.88f, 1.6f, 0.10f},
                                {0.05f, -1.25f, 2.4f, 0.07f}, {-0.20f, 1.35f, 2.0f, 0.06f}, {-1.25f, -1.10f, 1.8f, 0.08f},
                                {1.30f, 1.20f, 2.0f, 0.07f}, {1.35f, 0.25f, 1.4f, 0.05f}, {-1.40f, 0.65f, 1.6f, 0.06f}};
    int i = 0;
    for (const Place& p : places) {
        GameObject& o = engine.CreateObject("Leaf" + std::to_string(i++), &group);
        o.localPosition = {p.x * cameraSize, p.y * cameraSize, 0};
        const float scale = p.size * cameraSize / 2.56f;
        o.localScale = {scale, scale, 1};
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = leaf;
        r.color = Color{0.85f, 1.0f, 0.8f, p.alpha};
        r.sortingOrder = -100;
    }
}

}  // namespace lg::scenery
