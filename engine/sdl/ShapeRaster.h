#pragma once
#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/sdl/SdlHandles.h"

namespace lg::sdl {

// A colour channel of 0 to 1 as a byte, rounded (outside 0 to 1 clamped), as pixels hold it.
Uint8 channel(float v);

// A shape's corner radius and outline width in pixels when it is shown width x height pixels:
// the outline keeps its share of the sprite's shorter side, as scaling the sprite would give.
struct ShapeEdges {
    float radius = 0;
    float outline = 0;
};
ShapeEdges shapeEdges(const Sprite& sprite, int width, int height);

// The shape's rounded rectangle (fill and outline, no glyph) rasterised at width x height pixels
// with the given edges, smooth at its border (RGBA32).
Surface rasteriseShape(const Sprite& sprite, int width, int height, ShapeEdges edges);

// A large shape drawn from a small picture of it: a piece of the picture and where it goes in
// the shape's own pixels (both from its top left).
struct ShapePiece {
    int srcX, srcY, srcW, srcH;
    int destX, destY, destW, destH;
};
struct ShapeSlices {
    int width = 0, height = 0;  // the small picture, rasterised with the shown size's edges
    std::vector<ShapePiece> pieces;
};
// A shape's pixels away from its corners and outline are the same along each straight side: a
// side longer than its two corners and a strip is drawn as corner, stretched strip, corner, and
// the picture holds only those. Nothing (draw it whole) when neither side is long enough to pay.
// `reach` is how far in from an edge the corners and the outline go (the larger of the radius and
// the outline width).
std::optional<ShapeSlices> shapeSlices(int width, int height, float reach);

}  // namespace lg::sdl
