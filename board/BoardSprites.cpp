#include "board/BoardSprites.h"

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "formats/Powers.h"

namespace lg {

namespace {

constexpr int kPixels = 120;  // letters are drawn this many pixels wide and scaled to the cell

Sprite shape(const std::string& name, float worldSize, Color fill, Color outline, float radius) {
    Sprite s;
    s.name = name;
    s.width = s.height = kPixels;
    s.pixelsPerUnit = static_cast<float>(kPixels) / worldSize;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outline.a > 0 ? 5 : 0;
    s.cornerRadius = radius;
    return s;
}

const Sprite* once(SpriteLibrary& library, Sprite sprite) {
    if (const Sprite* existing = library.get(sprite.name)) return existing;
    return library.add(std::move(sprite));
}

}  // namespace

BoardSprites boardSprites(Engine& engine) {
    SpriteLibrary& library = engine.sprites();
    BoardSprites out;
    const bool firstTime = library.folder("1").empty();
    for (int i = 0; i < 27; ++i) {
        const bool question = i == 26;
        Sprite s = shape(question ? "&" : std::string(1, static_cast<char>('A' + i)), kLetterSize,
                         question ? Color::rgb(255, 214, 92) : Color::rgb(250, 241, 214),
                         question ? Color::rgb(200, 140, 30) : Color::rgb(196, 160, 110), 0.18f);
        s.glyph = question ? "?" : s.name;
        s.glyphColor = question ? Color::rgb(120, 60, 10) : Color::rgb(70, 48, 30);
        s.glyphSize = 0.66f;
        const Sprite* sprite = once(library, std::move(s));
        out.characters.push_back(sprite);
        if (firstTime) library.addToFolder("1", sprite);
    }
    out.squares = {once(library, shape("Square0", kCellSize, Color::rgb(112, 150, 96), Color{}, 0.08f)),
                   once(library, shape("Square1", kCellSize, Color::rgb(92, 128, 80), Color{}, 0.08f))};
    out.highlight = once(library, shape("PickedShadow", kLetterSize, Color{0.1f, 0.06f, 0.02f, 0.45f}, Color{}, 0.18f));

    // The effects are scaled 6.2 times on their tile, so they are drawn at a sixth of a cell.
    constexpr float effectWorld = kCellSize / 6.2f;
    for (const PowerKind& power : kPowers) {
        const auto n = static_cast<std::size_t>(power.number);
        const Color colour = Color::rgb(power.glow.r, power.glow.g, power.glow.b);
        // A glowing ring in the power's colour, clear in the middle so the letter stays readable.
        Color glow = colour;
        glow.a = 0.22f;
        Sprite e = shape("Effect" + std::to_string(power.number), effectWorld, glow, colour, 0.22f);
        e.outlineWidth = 12;
        out.effects[n] = once(library, std::move(e));
        // The sign, white on a dark disc ringed in the power's colour: readable on any tile.
        Sprite sign = shape("PowerSymbol" + std::to_string(power.number), kSymbolSize, Color::rgb(40, 34, 52), colour, 0.5f);
        sign.outlineWidth = 9;
        sign.glyph = power.sign;
        sign.glyphColor = Color::white();
        sign.glyphSize = 0.66f;
        out.symbols[n] = once(library, std::move(sign));
    }
    return out;
}

}  // namespace lg
