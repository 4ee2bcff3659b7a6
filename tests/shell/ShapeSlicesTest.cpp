// Large shapes are drawn from a small picture of their corners and a strip of each side, stretched:
// the screen must show the very pixels the shape rasterised at its whole size would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/ShapeRaster.h"

namespace lg::sdl {
namespace {

constexpr int kTargetWidth = 420, kTargetHeight = 460;
constexpr int kLeft = 7, kTop = 5;  // where the shape goes on the target

struct Drawn {
    Surface target{SDL_CreateRGBSurfaceWithFormat(0, kTargetWidth, kTargetHeight, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ~Drawn() { SDL_DestroyRenderer(renderer); }
    Drawn() {
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
    }
    [[nodiscard]] int differenceFrom(const Drawn& other, SDL_Rect in = {0, 0, kTargetWidth, kTargetHeight}) const {
        int most = 0;
        for (int y = in.y; y < in.y + in.h; ++y) {
            const auto* a = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
            const auto* b = static_cast<const Uint8*>(other.target->pixels) + y * other.target->pitch;
            for (int i = in.x * 4; i < (in.x + in.w) * 4; ++i) most = std::max(most, std::abs(a[i] - b[i]));
        }
        return most;
    }
};

struct Case {
    const char* what;
    float cornerRadius, outlineWidth;
    int width, height;  // shown, in target pixels
    Color fill, outline;
    float alpha;  // the drawing's own alpha
    bool sliced;  // drawn from a small picture (else whole)
};

const Case kCases[] = {
    {"a panel with an outline, odd sides", 0.08f, 3, 401, 377, {0.9f, 0.8f, 0.6f, 1}, {0.3f, 0.2f, 0.1f, 1}, 1, true},
    {"a pill button", 0.5f, 0, 300, 60, {0.2f, 0.6f, 0.9f, 1}, {}, 1, true},
    {"a tall pill", 0.5f, 2, 40, 400, {0.9f, 0.3f, 0.3f, 1}, {1, 1, 1, 1}, 1, true},
    {"square corners, thick outline", 0, 6, 200, 120, {0.1f, 0.7f, 0.3f, 1}, {0, 0, 0, 1}, 1, true},
    {"outline wider than the corners", 0.02f, 12, 310, 210, {0.5f, 0.5f, 0.9f, 1}, {0.9f, 0.9f, 0.2f, 1}, 1, true},
    {"see-through fill, faded", 0.15f, 4, 380, 300, {1, 1, 1, 0.6f}, {0.2f, 0.2f, 0.2f, 0.8f}, 0.5f, true},
    {"a circle: corners only", 0.5f, 3, 120, 120, {0.8f, 0.4f, 0.9f, 1}, {0, 0, 0, 1}, 1, false},
    {"small: drawn whole", 0.2f, 1, 24, 20, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 1}, 1, false},
};

// The case's shape, shown at its own size (the outline as given).
Sprite shapeOf(const Case& c) {
    Sprite sprite;
    sprite.name = c.what;
    sprite.width = c.width;
    sprite.height = c.height;
    sprite.cornerRadius = c.cornerRadius;
    sprite.outlineWidth = c.outlineWidth;
    sprite.fill = c.fill;
    sprite.outline = c.outline;
    return sprite;
}

TEST(ShapeSlicesTest, ALargeShapeDrawnFromItsCornersShowsThePixelsOfTheWholeShape) {
    Log log;
    log.setStderr(false);
    LogCapture errors(log);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Sprite sprite = shapeOf(c);
        const ShapeEdges edges = shapeEdges(sprite, c.width, c.height);
        EXPECT_EQ(shapeSlices(c.width, c.height, std::max(edges.radius, edges.outline)).has_value(), c.sliced);

        Drawn game;
        {
            SdlRenderer renderer(game.renderer, LG_TEST_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", log);
            DrawList list;
            list.canvas = list.wholeScreen = {kTargetWidth, kTargetHeight};
            list.background = {30 / 255.f, 60 / 255.f, 90 / 255.f, 1};
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = &sprite;
            item.dest = {{kLeft + c.width * 0.5f, kTop + c.height * 0.5f}, {static_cast<float>(c.width), static_cast<float>(c.height)}};
            item.color = {1, 1, 1, c.alpha};
            list.items.push_back(item);
            renderer.draw(list);
        }
        // The shape made whole at its size and copied as it is.
        Drawn whole;
        Surface pixels = rasteriseShape(sprite, c.width, c.height, edges);
        ASSERT_TRUE(pixels);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(whole.renderer, pixels.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(c.alpha * 255)));
        const SDL_Rect dest{kLeft, kTop, c.width, c.height};
        SDL_RenderCopy(whole.renderer, texture, nullptr, &dest);
        SDL_DestroyTexture(texture);

        EXPECT_LE(game.differenceFrom(whole), 1);
    }
    EXPECT_TRUE(errors.lines().empty());
}

// Every pixel's alpha is its coverage by the rounded rectangle (the fill's and the outline's),
// worked out here pixel by pixel: the rows' solid and empty runs skip nothing they should not.
TEST(ShapeSlicesTest, EveryPixelOfARasterisedShapeIsItsCoverage) {
    const auto coverage = [](float px, float py, float hx, float hy, float r) {
        const float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
        const float distance = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
        return std::clamp(0.5f - distance, 0.f, 1.f);
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Sprite sprite = shapeOf(c);
        const ShapeEdges e = shapeEdges(sprite, c.width, c.height);
        Surface pixels = rasteriseShape(sprite, c.width, c.height, e);
        ASSERT_TRUE(pixels);
        const float hx = c.width * 0.5f, hy = c.height * 0.5f, o = e.outline;
        int most = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const float px = x + 0.5f - hx, py = y + 0.5f - hy;
                const float outer = coverage(px, py, hx, hy, e.radius);
                const float inner = o > 0 ? coverage(px, py, hx - o, hy - o, std::max(0.f, e.radius - o)) : outer;
                const float alpha = inner * c.fill.a + (outer - inner) * c.outline.a;
                const auto* p = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
                most = std::max(most, std::abs(p[3] - static_cast<int>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255))));
            }
        EXPECT_LE(most, 1);
    }
}

// Tiles that differ only in their glyph share the shape under it, made once: each still shows its
// own glyph alone, and a tile of another colour its own colour, as each drawn by itself would.
TEST(ShapeSlicesTest, TilesThatDifferOnlyInTheirGlyphShowTheirOwnGlyphOnTheSameShape) {
    Log log;
    log.setStderr(false);
    LogCapture errors(log);
    const auto tile = [](const char* glyph, Color fill) {
        Sprite sprite = shapeOf({"a letter tile", 0.18f, 3, 120, 120, fill, {0.3f, 0.2f, 0.1f, 1}, 1, false});
        sprite.glyph = glyph;
        return sprite;
    };
    const Sprite tiles[] = {tile("A", {1, 1, 1, 1}), tile("B", {1, 1, 1, 1}), tile("A", {1, 0.9f, 0.3f, 1})};
    // Each tile given by its index, in the place of that index (or of `at`).
    const auto draw = [&](Drawn& on, std::initializer_list<int> which, int at = -1) {
        SdlRenderer renderer(on.renderer, LG_TEST_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", log);
        DrawList list;
        list.canvas = list.wholeScreen = {kTargetWidth, kTargetHeight};
        list.background = {30 / 255.f, 60 / 255.f, 90 / 255.f, 1};
        for (int i : which) {
            DrawItem item;
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = &tiles[i];
            item.dest = {{kLeft + 60.f + 130.f * static_cast<float>(at < 0 ? i : at), kTop + 60.f}, {120, 120}};
            list.items.push_back(item);
        }
        renderer.draw(list);
    };
    Drawn together;
    draw(together, {0, 1, 2});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Drawn alone;
        draw(alone, {i});
        EXPECT_EQ(together.differenceFrom(alone, {kLeft + 130 * i, kTop, 120, 120}), 0);
        Drawn other;
        draw(other, {(i + 1) % 3}, i);
        EXPECT_GT(together.differenceFrom(other, {kLeft + 130 * i, kTop, 120, 120}), 20) << "each tile is its own";
    }
    EXPECT_TRUE(errors.lines().empty());
}

// The pieces cover the shape once: side by side, no gap, no overlap, the picture's strip stretched.
TEST(ShapeSlicesTest, ThePiecesTileTheShapeExactly) {
    for (const auto& [width, height, reach] : {std::tuple{401, 377, 30.2f}, {300, 60, 30.f}, {40, 400, 20.f}, {64, 300, 0.f}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " reach " << reach);
        const auto slices = shapeSlices(width, height, reach);
        ASSERT_TRUE(slices);
        std::vector<int> covered(static_cast<std::size_t>(width * height));
        for (const ShapePiece& p : slices->pieces) {
            EXPECT_GE(p.srcX, 0);
            EXPECT_LE(p.srcX + p.srcW, slices->width);
            EXPECT_LE(p.srcY + p.srcH, slices->height);
            for (int y = p.destY; y < p.destY + p.destH; ++y)
                for (int x = p.destX; x < p.destX + p.destW; ++x) ++covered[static_cast<std::size_t>(y * width + x)];
        }
        EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }));
        EXPECT_LT(slices->width * slices->height, width * height / 2);
    }
}

}  // namespace
}  // namespace lg::sdl
