#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "formats/ScreenFit.h"

namespace lg {

class Engine;

// The board's pictures, drawn at start from the bundled font: the letter set "A".."Z" with the
// question mark "&" at index 26 (also kept as the sprite folder "1"), the two checkerboard
// squares, the picked tile's shadow and the three power effects.
struct BoardSprites {
    std::vector<const Sprite*> characters;
    std::vector<const Sprite*> squares;
    const Sprite* highlight = nullptr;                                // the shadow a picked tile casts as it is lifted
    const Sprite* effects[4] = {nullptr, nullptr, nullptr, nullptr};  // 1 block, 2 line, 3 cross
    // The symbol each power shows in its tile's corner, so the kinds are told apart by shape,
    // not by colour alone: a dark badge with the power's sign.
    const Sprite* symbols[4] = {nullptr, nullptr, nullptr, nullptr};
};

// Where the symbol sits on a tile, from its centre, and how large it is (world units).
inline constexpr float kSymbolOffset = 0.25f;
inline constexpr float kSymbolSize = 0.42f;

BoardSprites boardSprites(Engine& engine);

// World size of a board cell (the square sprite) and of a letter tile.
constexpr float kCellSize = screenfit::kCellSize;
constexpr float kLetterSize = 0.86f;

}  // namespace lg
