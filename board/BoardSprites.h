#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "formats/ScreenFit.h"

namespace lg {

class Engine;

// The board's pictures, drawn at start from the bundled font: the letter set "A".."Z" with the
// question mark "&" at index 26 (also kept as the sprite folder "1"), the two checkerboard
// squares, the selection highlight and the three power effects.
struct BoardSprites {
    std::vector<const Sprite*> characters;
    std::vector<const Sprite*> squares;
    const Sprite* highlight = nullptr;
    const Sprite* effects[4] = {nullptr, nullptr, nullptr, nullptr};  // 1 block, 2 line, 3 cross
};

BoardSprites boardSprites(Engine& engine);

// World size of a board cell (the square sprite) and of a letter tile.
constexpr float kCellSize = screenfit::kCellSize;
constexpr float kLetterSize = 0.86f;

}  // namespace lg
