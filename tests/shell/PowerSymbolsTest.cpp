// The three kinds of power tile are told apart by their symbols, not by colour alone: drawn as a
// player sees them, then seen as with protanopia, deuteranopia and tritanopia, the signs on the
// three tiles still differ in shape.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <fstream>

#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/Screenshot.h"
#include "session/GameSession.h"
#include "tests/support/TempDir.h"
#include "ui/UIController.h"

namespace lg {
namespace {

using Matrix = std::array<float, 9>;  // linear RGB in, linear RGB out

// Colour vision with one kind of cone missing (Machado, Oliveira and Fernandes 2009, severity 1).
const std::pair<const char*, Matrix> kSimulations[] = {
    {"protanopia", {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f}},
    {"deuteranopia", {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f}},
    {"tritanopia", {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f}},
};

// Decodes one sRGB byte to linear light, since the matrices work on linear values. Dark bytes take
// the straight part of the curve: 10 is 0.039 and becomes about 0.003; 128 is 0.502 and becomes
// about 0.216 through the power.
float linear(std::uint8_t c) {
    const float v = c / 255.f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the file back as tightly packed RGBA, four bytes a pixel, so that marks() can find a pixel
// from the width alone whatever format the file was loaded in.
Picture load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Picture p{image->w, image->h, {}};
    for (int y = 0; y < image->h; ++y) {
        // A surface's rows may be padded, so each row starts at a multiple of the pitch and just
        // width * 4 bytes of it are kept.
        const auto* row = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch;
        p.rgba.insert(p.rgba.end(), row, row + image->w * 4);
    }
    SDL_FreeSurface(image);
    return p;
}

// The bright marks (the sign's strokes) in a square of the picture, as seen with a simulation.
std::vector<bool> marks(const Picture& p, int left, int top, int size, const Matrix& m) {
    // Filled row by row from the top left, size * size entries, so the same index means the same
    // spot in two squares of equal size.
    std::vector<bool> out;
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            const float r = linear(px[0]), g = linear(px[1]), b = linear(px[2]);
            // Each matrix row makes one output channel. The rows add up to about 1, so white stays
            // white and counts as a mark at a luminance near 1, well over the 0.6 limit below.
            const float sr = m[0] * r + m[1] * g + m[2] * b, sg = m[3] * r + m[4] * g + m[5] * b, sb = m[6] * r + m[7] * g + m[8] * b;
            out.push_back(0.2126f * sr + 0.7152f * sg + 0.0722f * sb > 0.6f);
        }
    return out;
}

TEST(PowerSymbolsTest, ThePowersDifferInShapeUnderEveryKindOfColourBlindness) {
    test::TempDir data, save;
    std::filesystem::create_directories(data / "Levels");
    // One row of three tiles: the cells 2, 3 and 4 become the powers 1, 2 and 3, which the test
    // asserts before it trusts any corner.
    std::ofstream(data / "Levels/1.txt") << "MODE 0\nPOS -0.95 0\nSIZE 3/1\nLIMIT 0/9\nSTARS 10/20/30\nTARGET 10/1\nWORDS AAA\n2 3 4\n";
    GameSession game(SessionSettings{
        .engine = EngineConfig{.dataDir = data.path().string(), .baseDataDir = LG_TEST_DATA_DIR, .saveDir = save.path().string(), .seed = 1}});
    game.engine().log().setStderr(false);
    constexpr int kWidth = 720, kHeight = 1280;
    game.engine().application().setScreenSize(kWidth, kHeight);
    game.start();
    game.openLevel(1);
    game.frames(2);
    UIController::instance()->PlayMenuPlayPanel();
    game.frames(2);
    const auto file = save / "powers.png";
    sdl::saveScreenshot(game.engine(), file, kWidth, kHeight, std::filesystem::path(LG_TEST_DATA_DIR) / "fonts" / "DejaVuSans-Bold.ttf");
    const Picture picture = load(file);

    // Each tile's top right corner, where its sign is, in screen pixels.
    const Camera* camera = game.engine().mainCamera();
    const float scale = static_cast<float>(kWidth) / canvasSize(game.engine().world()).x;
    // One world unit in picture pixels, measured by projecting two points a unit apart, so the
    // sample squares follow the camera's zoom.
    const float unit = (camera->WorldToScreenPoint({1, 0}).x - camera->WorldToScreenPoint({0, 0}).x) * scale;
    const int side = static_cast<int>(unit * 0.4f);
    std::array<std::pair<int, int>, 3> corners{};
    for (int x = 0; x < 3; ++x) {
        ASSERT_EQ(BoardManager::instance()->tileAt(x, 0)->CharacterPower, x + 1);
        const Vec3 at = BoardManager::instance()->tileAt(x, 0)->gameObject().position();
        // A quarter unit right of and above the tile's centre. With a side of 0.4 units the square
        // covers 0.05 to 0.45 units from the centre in both directions.
        const Vec2 p = camera->WorldToScreenPoint({at.x + 0.25f, at.y + 0.25f}) * scale;
        corners[static_cast<std::size_t>(x)] = {static_cast<int>(p.x) - side / 2, static_cast<int>(p.y) - side / 2};
    }
    for (const auto& [name, matrix] : kSimulations) {
        SCOPED_TRACE(name);
        std::array<std::vector<bool>, 3> seen;
        for (int k = 0; k < 3; ++k) seen[k] = marks(picture, corners[k].first, corners[k].second, side, matrix);
        for (int a = 0; a < 3; ++a) {
            const auto inked = std::count(seen[a].begin(), seen[a].end(), true);
            // A blank tile would still differ from its two neighbours, so each needs ink of its
            // own. With a side of 40 the square has 1600 pixels and more than 53 must be bright.
            EXPECT_GT(inked, side * side / 30) << "power " << a + 1 << " shows a sign";
            for (int b = a + 1; b < 3; ++b) {
                int differ = 0;
                // Counts the spots that are bright in one square and not in the other. With a side
                // of 40, more than 64 of the 1600 must differ; background shared by both adds
                // nothing.
                for (std::size_t i = 0; i < seen[a].size(); ++i) differ += seen[a][i] != seen[b][i];
                EXPECT_GT(differ, side * side / 25) << "powers " << a + 1 << " and " << b + 1 << " look alike";
            }
        }
    }
}

}  // namespace
}  // namespace lg
