#include "ui/Boosters.h"

#include <string>

#include "board/BoardSprites.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"

namespace lg {

namespace {

const Sprite* once(Engine& engine, Sprite sprite) {
    if (const Sprite* existing = engine.sprites().get(sprite.name)) return existing;
    return engine.sprites().add(std::move(sprite));
}

}  // namespace

const Sprite* boosterIcon(Engine& engine, int kind) {
    // The colours of the power effects on the board, and the question mark's gold.
    struct Look {
        const char* glyph;
        Color fill, outline;
    };
    const Look looks[4] = {{"?", Color::rgb(255, 214, 92), Color::rgb(200, 140, 30)},
                           {kPowerSigns[1], Color::rgb(255, 150, 80), Color::rgb(200, 90, 30)},
                           {kPowerSigns[2], Color::rgb(90, 180, 255), Color::rgb(40, 110, 200)},
                           {kPowerSigns[3], Color::rgb(235, 100, 215), Color::rgb(170, 40, 150)}};
    const Look& look = looks[kind];
    Sprite s;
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
