/*
 * Describes the booster and nut icons as sprites and keeps them in the engine's sprite library.
 * Both functions fill in a Sprite and hand it to a shared helper, which looks it up by name before
 * adding it, so the name alone decides whether a picture is reused.
 */
#include "ui/Boosters.h"

#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"

namespace lg {

namespace {

const Sprite* once(Engine& engine, Sprite sprite) {
    if (const Sprite* existing = engine.sprites().get(sprite.name)) return existing;
    return engine.sprites().add(std::move(sprite));
}

}  // namespace

// `kind` indexes kBoosterKinds unchecked, so it must be 0 to 3.
const Sprite* boosterIcon(Engine& engine, int kind) {
    // The colours of the power effects on the board, and the question mark's gold.
    struct Look {
        const char* glyph;
        Color fill, outline;
    };
    const auto rgb = [](Rgb c) { return Color::rgb(c.r, c.g, c.b); };
    // A null result selects the question mark's look below; that booster's entry has power 0.
    const PowerKind* power = powerKind(kBoosterKinds[kind].power);
    const Look look = power ? Look{power->sign, rgb(power->iconFill), rgb(power->iconOutline)}
                            : Look{"?", Color::rgb(255, 214, 92), Color::rgb(200, 140, 30)};
    Sprite s;
    // The name must differ for each kind, or once would return another kind's picture.
    s.name = "BoosterIcon" + std::to_string(kind);
    s.width = s.height = 120;
    s.fill = look.fill;
    s.outline = look.outline;
    s.outlineWidth = 7;
    s.cornerRadius = 0.22f;
    s.glyph = look.glyph;
    s.glyphColor = Color::rgb(70, 40, 20);
    s.glyphSize = 0.62f;
    return once(engine, std::move(s));
}

const Sprite* nutIcon(Engine& engine) {
    Sprite s;
    s.name = "Nut";
    s.width = s.height = 96;
    s.fill = Color::rgb(176, 112, 58);
    s.outline = Color::rgb(98, 58, 26);
    s.outlineWidth = 7;
    s.cornerRadius = 0.5f;
    s.glyph = "\u25B2";  // the cap
    s.glyphColor = Color::rgb(110, 70, 30);
    s.glyphSize = 0.5f;
    return once(engine, std::move(s));
}

}  // namespace lg
