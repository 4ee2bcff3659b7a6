// Offscreen screenshots: a real picture of the scene, without a display.
#include <gtest/gtest.h>

#include <utility>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/sdl/FontMetrics.h"
#include "engine/io/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "ads/AdmobController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextFit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/Screenshot.h"
#include "map/LevelsMap.h"
#include "map/MapCamera.h"
#include "session/GameSession.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

// A game on the test data, saving in `dir`.
SessionSettings settingsIn(const test::TempDir& dir) {
    EngineConfig config;
    config.dataDir = LG_TEST_DATA_DIR;
    config.saveDir = dir.path().string();
    return SessionSettings{.engine = config};
}

TEST(ScreenshotTest, MenuScreenshotIsARealPicture) {
    test::TempDir dir;
    GameSession game(settingsIn(dir));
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

namespace lg {
namespace {

// The pixels of a picture file, RGBA, a row after another from the top.
std::vector<std::uint32_t> readPixels(const std::filesystem::path& file, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return {};
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) return {};
    width = image->w;
    height = image->h;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                    static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch, static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(image);
    return out;
}

// The nut count at the top of the map stands on a backing of its own: whatever of the map
// scrolls under it (a stump, its stars, its target icon), the purse looks the same.
TEST(ScreenshotTest, TheMapScrollingUnderThePurseNeverShowsThroughIt) {
    test::TempDir dir;
    GameSession game(settingsIn(dir));
    Engine& engine = game.engine();
    engine.log().setStderr(false);
    game.start();
    engine.scenes().LoadScene("MapMenu");
    game.frames(3);
    const GameObject* purse = engine.Find("Purse");
    ASSERT_NE(purse, nullptr);
    const Rect r = purse->GetComponent<RectTransform>()->canvasRect();
    const float k = 540.f / canvasSize(engine.world()).x;  // canvas pixels to the picture's
    ASSERT_NE(LevelsMap::_instance(), nullptr);
    ASSERT_NE(LevelsMap::_instance()->MapCamera, nullptr);
    const Vec3 start = engine.mainCamera()->gameObject().position();

    std::vector<std::vector<std::uint32_t>> shots;
    for (float dy : {0.f, 1.3f, 2.9f}) {
        LevelsMap::_instance()->MapCamera->SetPosition({start.x, start.y + dy});
        game.frames(1);
        const auto file = dir / ("map" + std::to_string(shots.size()) + ".png");
        sdl::saveScreenshot(engine, file, 540, 960, std::filesystem::path(LG_TEST_DATA_DIR) / "fonts" / "DejaVuSans-Bold.ttf");
        int w = 0, h = 0;
        shots.push_back(readPixels(file, w, h));
        ASSERT_EQ(w, 540);
    }
    // The band across the purse's middle, inside its rounded ends.
    const int y0 = static_cast<int>((r.center.y - r.size.y * 0.2f) * k), y1 = static_cast<int>((r.center.y + r.size.y * 0.2f) * k);
    const int x0 = static_cast<int>((r.center.x - r.size.x / 2 + r.size.y * 0.5f) * k);
    const int x1 = static_cast<int>((r.center.x + r.size.x / 2 - r.size.y * 0.5f) * k);
    int differing = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (std::size_t s = 1; s < shots.size(); ++s)
                if (shots[s][static_cast<std::size_t>(y * 540 + x)] != shots[0][static_cast<std::size_t>(y * 540 + x)]) ++differing;
    EXPECT_EQ(differing, 0) << "pixels of the purse that changed with the map under it";
    // And the view did move: the map below the purse changed.
    int moved = 0;
    for (int x = 0; x < 540; ++x)
        if (shots[1][static_cast<std::size_t>(480 * 540 + x)] != shots[0][static_cast<std::size_t>(480 * 540 + x)]) ++moved;
    EXPECT_GT(moved, 50);
}

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// A full-screen ad's "Learn more" reads on one line inside its button, in the game's own font.
TEST(ScreenshotTest, AnAdsLearnMoreFitsOnOneLineInsideItsButton) {
    test::TempDir dir;
    SessionSettings settings = settingsIn(dir);
    settings.ads = ads::SimulatedAdSettings{.fillRate = 1, .latency = 0, .videoSeconds = 15, .interstitialCap = 0, .settle = true};
    GameSession game(std::move(settings));
    Engine& engine = game.engine();
    engine.log().setStderr(false);
    game.start();
    game.frames(3);
    ASSERT_NE(AdmobController::instance(), nullptr);
    AdmobController::instance()->ShowRewardBasedVideo();
    game.frames(3);
    const GameObject* button = engine.Find("AdLearnMore");
    ASSERT_NE(button, nullptr) << "the video shows";
    const GameObject* caption = button->child(0);
    const Label* text = caption->GetComponent<Label>();
    ASSERT_EQ(text->text, "Learn more");

    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    for (const int screenWidth : {360, 390, 1080}) {
        SCOPED_TRACE(screenWidth);
        // Canvas pixels to screen pixels on a phone that wide, as the renderer draws them.
        const float k = static_cast<float>(screenWidth) / canvasSize(engine.world()).x;
        const Rect box = caption->GetComponent<RectTransform>()->canvasRect();
        const Rect edges = button->GetComponent<RectTransform>()->canvasRect();
        const int px = static_cast<int>(std::lround(text->fontSize * k));
        TTF_Font* font = TTF_OpenFont((std::filesystem::path(LG_TEST_DATA_DIR) / "fonts" / "DejaVuSans-Bold.ttf").string().c_str(), px);
        ASSERT_NE(font, nullptr);
        const TextMetrics metrics = sdl::fontMetrics(font, px);
        const int boxWidth = static_cast<int>(box.size.x * k), boxHeight = static_cast<int>(box.size.y * k);
        const int size = fittedTextSize(text->text, px, boxWidth, boxHeight, metrics);
        EXPECT_LE(metrics.width(text->text, size), boxWidth) << "on one line";
        EXPECT_LE(metrics.lineHeight(size), static_cast<int>(edges.size.y * k)) << "within the button's height";
        EXPECT_GE(size, px * 8 / 10) << "at about its own size";
        EXPECT_LE(box.size.x, edges.size.x);
        TTF_CloseFont(font);
    }
}

}  // namespace
}  // namespace lg
