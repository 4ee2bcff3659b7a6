// The web app's icons, drawn from the game's own pieces: a letter tile (cream, its brown letter,
// its tan rim) on the menu's night blue, with a green leaf for the grove.
//   icon_maker FONT OUT_DIR
// Writes icon-192.png and icon-512.png (rounded, for any launcher) and icon-maskable-512.png
// (full-bleed, everything that matters inside the middle 80% a launcher's mask keeps).
#include <cmath>
#include <filesystem>
#include <iostream>

#include "tools/Raster.h"

namespace fs = std::filesystem;
using lg::tools::Raster;
using lg::tools::Rgb;

namespace {

constexpr Rgb kNight{0.137f, 0.165f, 0.271f};   // #232a45, the page's and the menu's colour
constexpr Rgb kCream{0.980f, 0.945f, 0.839f};   // the tiles
constexpr Rgb kRim{0.768f, 0.627f, 0.431f};     // their outline
constexpr Rgb kShadow{0.725f, 0.576f, 0.361f};  // the tile's edge below it
constexpr Rgb kInk{0.275f, 0.188f, 0.118f};     // the letters
constexpr Rgb kLeaf{0.36f, 0.69f, 0.26f}, kLeafVein{0.22f, 0.47f, 0.15f};

// An icon of `size` pixels; `bleed` fills the whole square (a maskable icon), else a rounded one.
void draw(const fs::path& file, const fs::path& font, int size, bool bleed) {
    const float s = static_cast<float>(size);
    Raster r(size, size, kNight, 0);
    if (bleed) r.box(s / 2, s / 2, s / 2, s / 2, 0, kNight);
    else r.box(s / 2, s / 2, s * 0.5f, s * 0.5f, s * 0.22f, kNight);
    // The content keeps to the middle: 80% for a mask's safe circle, a little more otherwise.
    const float unit = s * (bleed ? 0.32f : 0.40f);
    const float cx = s / 2, cy = s / 2 + unit * 0.04f;
    // The tile, its lower edge showing under it as on the menu.
    r.box(cx, cy + unit * 0.07f, unit * 0.78f, unit * 0.78f, unit * 0.2f, kShadow);
    r.box(cx, cy, unit * 0.78f, unit * 0.78f, unit * 0.2f, kRim);
    r.box(cx, cy, unit * 0.71f, unit * 0.71f, unit * 0.16f, kCream);
    const auto letter = lg::sdl::textMask(font, static_cast<int>(std::lround(unit * 1.35f)), "L");
    r.text(cx - static_cast<float>(letter.width) / 2, cy - static_cast<float>(letter.height) / 2, letter, kInk);
    // The leaf at the tile's top right corner: two arcs meeting at its tips, and its vein.
    const float lx = cx + unit * 0.62f, ly = cy - unit * 0.66f, half = unit * 0.34f;
    const float angle = -0.75f, ca = std::cos(angle), sa = std::sin(angle);
    r.shape(lx - half * 1.2f, ly - half * 1.2f, lx + half * 1.2f, ly + half * 1.2f, kLeaf, 1, [=](float x, float y) {
        const float u = ((x - lx) * ca + (y - ly) * sa) / half, v = (-(x - lx) * sa + (y - ly) * ca) / half;
        // A lens: inside two circles whose rims cross at u = ±1.
        const float d1 = std::hypot(u, v - 0.9f) - 1.345f, d2 = std::hypot(u, v + 0.9f) - 1.345f;
        return std::max(d1, d2) * half;
    });
    r.stroke(lx - ca * half * 0.8f, ly - sa * half * 0.8f, lx + ca * half * 0.8f, ly + sa * half * 0.8f, unit * 0.045f, kLeafVein);
    r.save(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: icon_maker FONT OUT_DIR\n";
        return 2;
    }
    const fs::path font = argv[1], out = argv[2];
    try {
        fs::create_directories(out);
        draw(out / "icon-192.png", font, 192, false);
        draw(out / "icon-512.png", font, 512, false);
        draw(out / "icon-maskable-512.png", font, 512, true);
    } catch (const std::exception& e) {
        std::cerr << "icon_maker: " << e.what() << "\n";
        return 1;
    }
    std::cout << "icon_maker: 3 icons in " << out.string() << "\n";
    return 0;
}
