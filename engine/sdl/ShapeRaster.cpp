#include "engine/sdl/ShapeRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace lg::sdl {

namespace {

// Coverage of a pixel by a rounded rectangle of half size (hx, hy) and corner radius r, centred at
// the origin: 1 inside, 0 outside, a one-pixel ramp at the edge for smooth outlines.
float coverage(float px, float py, float hx, float hy, float r) {
    const float qx = std::fabs(px) - (hx - r);
    const float qy = std::fabs(py) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    const float inside = std::min(std::max(qx, qy), 0.f);
    const float distance = outside + inside - r;
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// How far from the middle a row at py is wholly covered by that rectangle (coverage 1, half a
// pixel inside its edge); below 0 for a row with no such pixel. A little is kept back so the
// pixels at the border are worked out exactly.
float solidReach(float py, float hx, float hy, float r) {
    const float qy = std::fabs(py) - (hy - r), inside = r - 0.5f;
    if (qy > inside) return -1.f;
    const float reach = qy <= 0 ? hx - 0.5f : hx - r + std::sqrt(inside * inside - qy * qy);
    return reach - 1e-3f;
}

// One side's runs: the whole side as it is, or corner, a one-pixel strip stretched, corner.
struct Run {
    int src, srcLength, dest, destLength;
};
std::vector<Run> runs(int length, int corner, bool sliced) {
    if (!sliced) return {{0, length, 0, length}};
    return {{0, corner, 0, corner}, {corner, 1, corner, length - 2 * corner}, {corner + 1, corner, length - corner, corner}};
}

// How far from the middle a row at py has any pixel the rectangle covers at all: a pixel further
// out is wholly outside it (coverage 0). A little is added so the pixels at the border are worked
// out exactly.
float anyReach(float py, float hx, float hy, float r) {
    const float qy = std::fabs(py) - (hy - r), band = r + 0.5f;
    if (qy <= 0) return hx + 1.f;
    if (qy >= band) return -1.f;
    return hx - r + std::sqrt(band * band - qy * qy) + 1e-3f;
}

}  // namespace

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

ShapeEdges shapeEdges(const Sprite& s, int width, int height) {
    const float shorter = static_cast<float>(std::min(width, height));
    const float sizeRatio = shorter / static_cast<float>(std::max(1, std::min(s.width, s.height)));
    return {std::clamp(s.cornerRadius, 0.f, 0.5f) * shorter, s.outlineWidth * sizeRatio};
}

Surface rasteriseShape(const Sprite& s, int width, int height, ShapeEdges edges) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    const float hx = static_cast<float>(width) * 0.5f, hy = static_cast<float>(height) * 0.5f;
    const float r = edges.radius, outlineWidth = edges.outline;
    const float ihx = hx - std::max(outlineWidth, 0.f), ihy = hy - std::max(outlineWidth, 0.f);
    const float ir = outlineWidth > 0 ? std::max(0.f, r - outlineWidth) : r;
    // One pixel from its fill and outline coverage.
    const auto shade = [&](Uint8* p, float outer, float inner) {
        const float fillA = inner * s.fill.a, ringA = (outer - inner) * s.outline.a;
        const float a = fillA + ringA;
        if (a <= 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            return;
        }
        p[0] = channel((s.fill.r * fillA + s.outline.r * ringA) / a);
        p[1] = channel((s.fill.g * fillA + s.outline.g * ringA) / a);
        p[2] = channel((s.fill.b * fillA + s.outline.b * ringA) / a);
        p[3] = channel(a);
    };
    std::array<Uint8, 4> solidBytes{};
    shade(solidBytes.data(), 1, 1);
    std::uint32_t solid = 0;
    std::memcpy(&solid, solidBytes.data(), 4);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        const float py = static_cast<float>(y) + 0.5f - hy;
        Uint8* row = pixels + y * surface->pitch;
        // The pixels of this row wholly inside the fill (away from the corners and the outline)
        // are all the same: only the edges are worked out one by one.
        const float reach = std::min(solidReach(py, hx, hy, r), solidReach(py, ihx, ihy, ir));
        int from = width, to = width;  // the solid run [from, to)
        if (reach >= 0) {
            from = std::clamp(static_cast<int>(std::ceil(hx - 0.5f - reach)), 0, width);
            to = std::clamp(static_cast<int>(std::floor(hx - 0.5f + reach)) + 1, from, width);
            std::fill_n(reinterpret_cast<std::uint32_t*>(row) + from, to - from, solid);
        }
        // Past the pixels the row's outer edge reaches at all, every pixel is empty: only the
        // band between them and the solid run is worked out (most of a circle's corners are empty).
        const float any = anyReach(py, hx, hy, r);
        const int first = std::clamp(static_cast<int>(std::ceil(hx - 0.5f - any)), 0, width);
        const int last = std::clamp(static_cast<int>(std::floor(hx - 0.5f + any)) + 1, first, width);  // [first, last)
        auto* words = reinterpret_cast<std::uint32_t*>(row);
        std::fill_n(words, first, 0u);
        std::fill_n(words + last, width - last, 0u);
        for (int x = first; x < last; ++x) {
            if (x == from) x = to;
            if (x >= last) break;
            const float px = static_cast<float>(x) + 0.5f - hx;
            const float outer = coverage(px, py, hx, hy, r);
            shade(row + x * 4, outer, outlineWidth > 0 ? coverage(px, py, ihx, ihy, ir) : outer);
        }
    }
    return surface;
}

std::optional<ShapeSlices> shapeSlices(int width, int height, float reach) {
    // A pixel's coverage depends on how far it is from the nearest edges only; one pixel past the
    // corners and the outline (a pixel beside the strip) is already the strip's, so a smooth
    // stretch of the strip reads nothing else.
    const int corner = static_cast<int>(std::ceil(std::max(reach, 0.f))) + 1;
    const int picture = 2 * corner + 1;
    // A side only a little longer than the picture's is drawn as it is: nothing to gain.
    constexpr int kWorthIt = 16;
    const bool acrossX = width >= picture + kWorthIt, acrossY = height >= picture + kWorthIt;
    if (!acrossX && !acrossY) return std::nullopt;
    ShapeSlices out;
    out.width = acrossX ? picture : width;
    out.height = acrossY ? picture : height;
    for (const Run& row : runs(height, corner, acrossY))
        for (const Run& column : runs(width, corner, acrossX))
            out.pieces.push_back({column.src, row.src, column.srcLength, row.srcLength, column.dest, row.dest, column.destLength,
                                  row.destLength});
    return out;
}

}  // namespace lg::sdl
