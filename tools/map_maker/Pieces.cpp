// What stands on the map, drawn large so it stays sharp on the densest screens: the level node
// (a tree stump seen from above), its lock, the character (a squirrel) and the icons of the level
// targets, each on a round badge.
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "tools/Raster.h"
#include "tools/map_maker/MapMaker.h"

namespace lg::mapmaker {

namespace {

using tools::Raster;
using tools::Rgb;

constexpr Rgb kInk{0.42f, 0.26f, 0.12f};
constexpr Rgb kBark{0.42f, 0.27f, 0.14f};
constexpr Rgb kCream{0.99f, 0.95f, 0.85f};
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kBlack{0, 0, 0};

void node(Raster& r) {
    const float c = 128;
    r.disc(c + 6, c + 10, 114, kBlack, 0.25f);  // its shadow on the grass
    r.disc(c, c, 116, kBark);
    r.disc(c, c, 104, {0.56f, 0.37f, 0.20f});
    r.disc(c, c, 92, {0.96f, 0.85f, 0.62f});
    for (const float ring : {72.f, 50.f, 28.f}) r.ring(c, c, ring, 3, {0.84f, 0.68f, 0.44f}, 0.7f);
    r.disc(c - 32, c - 36, 40, kWhite, 0.16f);
}

void lock(Raster& r) {
    const Rgb steel{0.58f, 0.61f, 0.66f}, gold{0.97f, 0.76f, 0.22f}, goldEdge{0.60f, 0.40f, 0.08f};
    r.ring(64, 54, 27, 19, {0.30f, 0.32f, 0.36f});  // the shackle, its edge
    r.ring(64, 54, 27, 12, steel);
    r.box(64, 86, 44, 34, 12, goldEdge);  // the body
    r.box(64, 86, 38, 28, 9, gold);
    r.box(56, 74, 24, 6, 5, kWhite, 0.35f);
    r.disc(64, 82, 9, {0.30f, 0.18f, 0.05f});  // the keyhole
    r.stroke(64, 84, 64, 100, 8, {0.30f, 0.18f, 0.05f});
}

void character(Raster& r) {
    const Rgb fur{0.80f, 0.47f, 0.20f}, edge{0.36f, 0.20f, 0.09f}, light{0.90f, 0.60f, 0.30f};
    // Its shadow: a flat oval under it.
    r.shape(40, 226, 200, 252, kBlack, 0.22f,
            [](float x, float y) { return (std::hypot((x - 120) / 78, (y - 239) / 12) - 1) * 12; });
    // The bushy tail, curling up behind the head.
    const std::array<std::array<float, 3>, 5> tail{{{172, 196, 38}, {198, 156, 44}, {204, 112, 44}, {190, 70, 40}, {164, 46, 32}}};
    for (const auto& [x, y, radius] : tail) r.disc(x, y, radius + 6, edge);
    for (const auto& [x, y, radius] : tail) r.disc(x, y, radius, fur);
    for (const auto& [x, y, radius] : tail) r.disc(x + 6, y - 2, radius * 0.55f, light);
    for (const float x : {66.f, 150.f}) {  // tall ears with tufts
        const float lean = x < 100 ? -10.f : 10.f;
        r.stroke(x, 96, x + lean, 58, 44, edge);
        r.stroke(x, 96, x + lean, 58, 32, fur);
        r.stroke(x, 92, x + lean * 0.8f, 66, 12, {0.98f, 0.74f, 0.66f});
        r.stroke(x + lean, 44, x + lean * 1.5f, 26, 12, edge);
    }
    r.disc(108, 146, 80, edge);  // the head
    r.disc(108, 146, 74, fur);
    r.disc(108, 176, 40, {0.99f, 0.91f, 0.76f});  // the muzzle
    for (const float x : {80.f, 136.f}) {
        r.disc(x, 134, 16, kWhite);
        r.disc(x + 3, 137, 10, {0.12f, 0.08f, 0.05f});
        r.disc(x + 6, 132, 3.5f, kWhite);
        r.disc(x + (x < 100 ? -12.f : 12.f), 170, 12, {0.98f, 0.55f, 0.55f}, 0.45f);  // cheeks
    }
    r.disc(108, 162, 10, {0.30f, 0.15f, 0.08f});  // the nose
    r.stroke(98, 186, 108, 192, 4, edge);         // the smile
    r.stroke(108, 192, 118, 186, 4, edge);
}

// Every target icon sits on the same round badge.
void badge(Raster& r) {
    r.disc(64, 64, 62, {0.45f, 0.30f, 0.16f});
    r.disc(64, 64, 56, kCream);
}

void tile(Raster& r, float cx, float cy, float half) {
    r.box(cx, cy, half + 4, half + 4, half * 0.3f, {0.55f, 0.40f, 0.22f});
    r.box(cx, cy, half, half, half * 0.25f, {0.97f, 0.88f, 0.66f});
}

void scoreIcon(Raster& r) {
    badge(r);
    const Rgb red{0.86f, 0.22f, 0.20f};
    r.disc(64, 66, 42, red);
    r.disc(64, 66, 32, kWhite);
    r.disc(64, 66, 22, red);
    r.disc(64, 66, 10, kWhite);
    r.stroke(66, 64, 98, 32, 7, kInk);  // the arrow in the middle
    r.stroke(96, 34, 108, 34, 6, kInk);
    r.stroke(96, 34, 96, 22, 6, kInk);
}

void collectIcon(Raster& r) {
    badge(r);
    tile(r, 64, 64, 32);
    r.stroke(46, 90, 64, 40, 10, kInk);  // an A
    r.stroke(64, 40, 82, 90, 10, kInk);
    r.stroke(53, 74, 75, 74, 9, kInk);
}

void wordsIcon(Raster& r) {
    badge(r);
    // A word: three tiles side by side, held by a bracket under them (its length). No letters:
    // at the icon's size on a phone they would be too small to read.
    for (const float x : {34.f, 64.f, 94.f}) tile(r, x, 56, 13);
    r.stroke(24, 84, 24, 94, 7, kInk);
    r.stroke(24, 94, 104, 94, 7, kInk);
    r.stroke(104, 94, 104, 84, 7, kInk);
}

void blocksIcon(Raster& r) {
    badge(r);
    const Rgb stone{0.58f, 0.58f, 0.62f}, mortar{0.36f, 0.36f, 0.40f};
    r.box(64, 64, 40, 36, 7, mortar);
    r.box(64, 64, 36, 32, 5, stone);
    r.stroke(30, 53, 98, 53, 4, mortar);
    r.stroke(30, 75, 98, 75, 4, mortar);
    for (const auto& [x, y0, y1] : {std::array<float, 3>{64, 32, 53}, {46, 53, 75}, {82, 53, 75}, {64, 75, 96}})
        r.stroke(x, y0, x, y1, 4, mortar);
    r.box(48, 42, 12, 5, 3, kWhite, 0.3f);
}

void timeIcon(Raster& r) {
    badge(r);
    const Rgb rim{0.25f, 0.30f, 0.38f};
    r.box(64, 22, 9, 6, 3, rim);  // the button on top
    r.stroke(64, 26, 64, 36, 7, rim);
    r.disc(64, 72, 38, rim);
    r.disc(64, 72, 31, kWhite);
    for (int k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 6;
        const float inner = k % 3 == 0 ? 22.f : 25.f;
        r.stroke(64 + std::sin(a) * inner, 72 - std::cos(a) * inner, 64 + std::sin(a) * 28, 72 - std::cos(a) * 28, 3, rim);
    }
    r.stroke(64, 72, 64, 50, 6, rim);
    r.stroke(64, 72, 80, 80, 5, {0.86f, 0.22f, 0.20f});
    r.disc(64, 72, 5, rim);
}

void piece(const std::filesystem::path& folder, const std::string& name, int size, const std::function<void(Raster&)>& draw) {
    Raster r(size, size, {1, 1, 1}, 0);
    draw(r);
    r.save(folder / (name + ".png"));
}

}  // namespace

void writePieces(const std::filesystem::path& folder) {
    piece(folder, "Node", 256, node);
    piece(folder, "Lock", 128, lock);
    piece(folder, "Character", 256, character);
    piece(folder, "TargetScore", 128, scoreIcon);
    piece(folder, "TargetCollect", 128, collectIcon);
    piece(folder, "TargetWords", 128, wordsIcon);
    piece(folder, "TargetBlocks", 128, blocksIcon);
    piece(folder, "TargetTime", 128, timeIcon);
}

}  // namespace lg::mapmaker
