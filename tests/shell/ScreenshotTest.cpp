// Offscreen screenshots: a real picture of the scene, without a display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/io/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/Screenshot.h"
#include "session/GameSession.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

TEST(ScreenshotTest, MenuScreenshotIsARealPicture) {
    test::TempDir dir;
    EngineConfig config;
    config.dataDir = LG_TEST_DATA_DIR;
    config.saveDir = dir.path().string();
    GameSession game(SessionSettings{.engine = config});
    Engine& engine = game.engine();
    engine.log().setStderr(false);
    game.start();
    game.frames(1);
    const auto file = dir / "menu.png";
    sdl::saveScreenshot(engine, file, 540, 960, std::filesystem::path(LG_TEST_DATA_DIR) / "fonts" / "DejaVuSans-Bold.ttf");

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    std::map<std::uint32_t, int> colours;
    const auto* pixels = static_cast<const std::uint8_t*>(image->pixels);
    for (int y = 0; y < image->h; y += 2)
        for (int x = 0; x < image->w; x += 2) ++colours[*reinterpret_cast<const std::uint32_t*>(pixels + y * image->pitch + x * 4)];
    SDL_FreeSurface(image);
    int background = 0;  // the commonest colour: the scene's background
    for (const auto& [colour, count] : colours) background = std::max(background, count);
    EXPECT_GT(colours.size(), 50u) << "text, tiles and a button, with smooth edges";
    EXPECT_GT(background, 540 * 960 / 4 / 10) << "the scene's background shows";
    EXPECT_LT(background, 540 * 960 / 4 * 95 / 100) << "but not only the background";
}

// The web build's map tiles are JPEGs: a sprite is found as .jpg when there is no .png, with its
// size read from the JPEG's frame header; a file that is no JPEG gives no size.
TEST(ScreenshotTest, APictureSavedAsJpegLoadsAsASpriteOfItsSize) {
    test::TempDir dir;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(120) * 80);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x336699ffu + static_cast<std::uint32_t>(i % 120) * 0x10000u;
    sdl::savePixels(dir / "Map" / "tile.png", 120, 80, pixels);
    sdl::saveAsJpeg(dir / "Map" / "tile.png", dir / "Map" / "tile.jpg", 82);
    std::filesystem::remove(dir / "Map" / "tile.png");
    EXPECT_EQ(jpegSize((dir / "Map" / "tile.jpg").string()), (std::pair{120, 80}));
    std::ofstream(dir / "Map" / "fake.jpg", std::ios::binary) << "not a picture at all";
    EXPECT_EQ(jpegSize((dir / "Map" / "fake.jpg").string()), std::nullopt);

    Resources resources(dir.path());
    SpriteLibrary sprites;
    const Sprite* s = sprites.load(resources, "Map/tile", "tile");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 120);
    EXPECT_EQ(s->height, 80);
    EXPECT_EQ(std::filesystem::path(s->file).extension(), ".jpg");
}

}  // namespace
}  // namespace lg
