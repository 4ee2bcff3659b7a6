// A text whose size changes every frame (a panel popping in) is not made again at every size:
// it is drawn from one larger picture, scaled, where the text at that size would be, and made at
// its own size again once it keeps still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlRenderer.h"

namespace lg::sdl {
namespace {

constexpr int kWidth = 760, kHeight = 240;

struct Target {
    Surface pixels{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(pixels.get());
    ~Target() { SDL_DestroyRenderer(renderer); }

    // Where the text's ink is: the bounds of the pixels brighter than the background.
    [[nodiscard]] SDL_Rect ink() const {
        int left = kWidth, top = kHeight, right = -1, bottom = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (static_cast<const Uint8*>(pixels->pixels)[y * pixels->pitch + x * 4] > 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return {left, top, right - left + 1, bottom - top + 1};
    }
    [[nodiscard]] bool samePixels(const Target& other) const {
        for (int y = 0; y < kHeight; ++y)
            if (std::memcmp(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch,
                            static_cast<const Uint8*>(other.pixels->pixels) + y * other.pixels->pitch, kWidth * 4) != 0)
                return false;
        return true;
    }
};

// The label of a card at `scale` of its size, centred, white on dark.
DrawList labelAt(float scale, TextAlign align) {
    DrawList list;
    list.canvas = list.wholeScreen = {kWidth, kHeight};
    list.background = {0.1f, 0.1f, 0.2f, 1};
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = "Level complete";
    item.fontSize = 60 * scale;
    item.align = align;
    item.color = {1, 1, 1, 1};
    item.dest = {{kWidth / 2.f, kHeight / 2.f}, {620 * scale, 100 * scale}};  // room to spare: one line
    list.items.push_back(item);
    return list;
}

TEST(MovingTextTest, APoppingLabelIsMadeAFewTimesDrawnWhereItsSizeWouldBeAndExactOnceStill) {
    Log log;
    log.setStderr(false);
    const float pop[] = {0.82f, 0.9f, 0.96f, 1.01f, 1.04f, 1.03f, 1.01f, 1.f};
    for (const TextAlign align : {TextAlign::Center, TextAlign::Left, TextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        Target moving;
        SdlRenderer renderer(moving.renderer, LG_TEST_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", log);
        for (const float scale : pop) {
            renderer.draw(labelAt(scale, align));
            // Each frame's text stands where the text made at that size stands, within a pixel or two
            // (and a fiftieth of its width).
            Target exact;
            SdlRenderer fresh(exact.renderer, LG_TEST_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", log);
            fresh.draw(labelAt(scale, align));
            const SDL_Rect a = moving.ink(), b = exact.ink();
            const int near = 2 + b.w / 50;  // the font's hinting makes sizes a little off proportion
            EXPECT_LE(std::abs(a.x - b.x), near) << scale;
            EXPECT_LE(std::abs(a.x + a.w - b.x - b.w), near) << scale;
            EXPECT_LE(std::abs(a.y - b.y), 2) << scale;
            EXPECT_LE(std::abs(a.h - b.h), 3) << scale;
        }
        EXPECT_LE(renderer.textsMade(), 3u) << "the first frame's, one larger for the motion, and the still one's";
        renderer.draw(labelAt(1, align));  // still: made at its own size
        Target still;
        SdlRenderer fresh(still.renderer, LG_TEST_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", log);
        fresh.draw(labelAt(1, align));
        EXPECT_TRUE(moving.samePixels(still));
    }
}

// Two labels saying the same at different sizes in every frame are two still texts, each made
// exactly at its size, not one moving text.
TEST(MovingTextTest, TheSameTextAtTwoSizesInOneFrameIsDrawnExactlyAtEach) {
    Log log;
    log.setStderr(false);
    DrawList two = labelAt(0.7f, TextAlign::Center);
    DrawList big = labelAt(1, TextAlign::Center);
    two.items[0].dest.center.y = 60;
    two.items.push_back(big.items[0]);
    two.items[1].dest.center.y = 170;
    Target drawn, still;
    SdlRenderer renderer(drawn.renderer, LG_TEST_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", log);
    for (int frame = 0; frame < 4; ++frame) renderer.draw(two);
    SdlRenderer fresh(still.renderer, LG_TEST_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", log);
    fresh.draw(two);
    EXPECT_TRUE(drawn.samePixels(still));
    EXPECT_EQ(renderer.textsMade(), 2u);
}

}  // namespace
}  // namespace lg::sdl
