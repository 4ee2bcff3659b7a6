#pragma once
#include <string>

#include "engine/core/Math.h"

namespace lg {

// A named picture. Pixels are made by the renderer when first drawn: loaded from a PNG file,
// or drawn as a rounded shape, optionally with a text glyph on it.
struct Sprite {
    enum class Kind {
        File,
        Shape
    };

    std::string name;
    int width = 100;  // pixels
    int height = 100;
    float pixelsPerUnit = 100;  // world size = pixel size / pixelsPerUnit
    Kind kind = Kind::Shape;

    std::string file{};  // Kind::File: a PNG

    // Kind::Shape: a rounded rectangle (cornerRadius is a fraction of the shorter side, 0.5 is a
    // circle or a pill), an optional outline, and an optional glyph drawn centred in glyphColor.
    Color fill{1, 1, 1, 1};
    float cornerRadius = 0;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  // pixels
    std::string glyph{};
    Color glyphColor{0, 0, 0, 1};
    float glyphSize = 0.7f;  // fraction of the sprite's height

    [[nodiscard]] Vec2 worldSize() const {
        return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
    }
};

}  // namespace lg
