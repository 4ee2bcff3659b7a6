// Offscreen screenshots: a real picture of the scene, without a display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <map>

#include "engine/runtime/Engine.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/Scenes.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

TEST(ScreenshotTest, MenuScreenshotIsARealPicture) {
    test::TempDir dir;
    EngineConfig config;
    config.dataDir = LG_TEST_DATA_DIR;
    config.saveDir = dir.path().string();
    Engine engine(config);
    engine.log().setStderr(false);
    registerScenes(engine.scenes());
    engine.scenes().loadNow(0);
    engine.step(1.0 / 60.0);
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

}  // namespace
}  // namespace lg
