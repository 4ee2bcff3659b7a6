// Makes the level map: its layout and its background picture.
//   map_maker layout OUT.txt [LEVELS]   the layout: a winding path of LEVELS nodes (default 50);
//                                       run by hand, the output is data/Map/layout.txt
//   map_maker picture LAYOUT.txt DIR    the picture the layout names, drawn along its path:
//                                       DIR/background1.png .. backgroundN.png, bottom first
// The picture is a grove seen from above, 100 pixels to a world unit: a sandy trail through the
// waypoints, trees and flowers beside it, and five landscapes one after another up the map
// (meadow, forest, lakeside, autumn wood, snowy hills), one for each ten levels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/sdl/Screenshot.h"
#include "map/MapLayout.h"
#include "map/SplineCurve.h"

namespace fs = std::filesystem;
using lg::Vec2;

namespace {

constexpr float kHalfWidth = 5.4f;       // the picture and the bounds: 10.8 units across, a tablet's view
constexpr float kTileUnits = 10.8f;      // a tile is square
constexpr int kPixelsPerUnit = 100;
constexpr float kNodeSpacing = 1.75f;    // between two levels along the map
constexpr float kFirstNodeY = -4.0f;

int writeLayout(const fs::path& out, int levels) {
    std::ostringstream text;
    text << "# The level map, " << levels << " levels: made by tools/map_maker (its layout mode); change the tool, not this file.\n";
    const float lastY = kFirstNodeY + static_cast<float>(levels - 1) * kNodeSpacing;
    const float bottom = kFirstNodeY - 4.5f, top = lastY + 5.0f;
    const int tiles = static_cast<int>(std::ceil((top - bottom) / kTileUnits));
    text << "CAMERA 7.2\n";
    text << "BACKGROUND Map/background " << tiles << "\n";
    text << "PICTURE " << -kHalfWidth << " " << bottom << " " << 2 * kHalfWidth << " " << tiles * kTileUnits << "\n";
    text << "BOUNDS " << -kHalfWidth << " " << bottom << " " << kHalfWidth << " " << top << "\n";
    text << "TRANSLATION Walk\nSTARS Separated\nCURVED 1\nSPEED 6\n";
    for (int i = 0; i < levels; ++i) {
        // A trail that winds from side to side, a little differently on each bend.
        const float x = 2.45f * std::sin(static_cast<float>(i) * 0.62f) + 0.55f * std::sin(static_cast<float>(i) * 1.7f + 0.4f);
        const float y = kFirstNodeY + static_cast<float>(i) * kNodeSpacing;
        char line[64];
        std::snprintf(line, sizeof line, "WAYPOINT %.3f %.3f\n", x, y);
        text << line;
    }
    for (int i = 0; i < levels; ++i) text << "NODE " << i + 1 << " " << i << "\n";
    std::ofstream file(out, std::ios::binary);
    file << text.str();
    file.close();
    if (!file) {
        std::cerr << "map_maker: cannot write " << out << "\n";
        return 1;
    }
    std::cout << "map_maker: " << levels << " levels in " << out.string() << "\n";
    return 0;
}

struct Rgb {
    float r, g, b;
};
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// The five landscapes, bottom to top: ground, trees, blossoms.
struct Zone {
    Rgb ground, tree, treeDark, flower;
};
const std::array<Zone, 5> kZones = {{
    {{0.55f, 0.76f, 0.38f}, {0.30f, 0.58f, 0.25f}, {0.20f, 0.42f, 0.18f}, {0.98f, 0.86f, 0.30f}},  // meadow
    {{0.36f, 0.60f, 0.30f}, {0.16f, 0.42f, 0.22f}, {0.10f, 0.30f, 0.16f}, {0.95f, 0.55f, 0.70f}},  // forest
    {{0.45f, 0.70f, 0.45f}, {0.22f, 0.52f, 0.34f}, {0.14f, 0.38f, 0.26f}, {0.70f, 0.80f, 1.00f}},  // lakeside
    {{0.72f, 0.62f, 0.32f}, {0.86f, 0.46f, 0.18f}, {0.64f, 0.28f, 0.12f}, {0.98f, 0.80f, 0.25f}},  // autumn
    {{0.86f, 0.90f, 0.93f}, {0.28f, 0.48f, 0.42f}, {0.18f, 0.34f, 0.32f}, {0.60f, 0.75f, 0.95f}},  // snowy hills
}};

class Canvas {
public:
    Canvas(const lg::MapLayout& layout) : layout_(layout) {
        const lg::Rect& p = layout.picture;
        left_ = p.center.x - p.size.x / 2;
        bottom_ = p.center.y - p.size.y / 2;
        width_ = static_cast<int>(std::lround(p.size.x * kPixelsPerUnit));
        height_ = static_cast<int>(std::lround(p.size.y * kPixelsPerUnit));
        pixels_.assign(static_cast<std::size_t>(width_) * height_, {0, 0, 0});
        levelHeight_ = layout.waypoints.size() > 1 ? (layout.waypoints.back().y - layout.waypoints.front().y) /
                                                         static_cast<float>(layout.waypoints.size() - 1)
                                                   : kNodeSpacing;
    }

    [[nodiscard]] Vec2 world(int px, int py) const {  // py from the top of the whole picture
        return {left_ + (static_cast<float>(px) + 0.5f) / kPixelsPerUnit,
                bottom_ + (static_cast<float>(height_ - py) - 0.5f) / kPixelsPerUnit};
    }
    // The landscape at a height, blending into the next over two levels.
    [[nodiscard]] Zone zoneAt(float y) const {
        const float startY = layout_.waypoints.empty() ? 0 : layout_.waypoints.front().y;
        const float z = (y - startY) / (10 * levelHeight_);
        const int i = std::clamp(static_cast<int>(std::floor(z)), 0, static_cast<int>(kZones.size()) - 1);
        const float into = z - static_cast<float>(i);
        const int next = std::min(i + 1, static_cast<int>(kZones.size()) - 1);
        const float t = std::clamp((into - 0.82f) / 0.18f, 0.f, 1.f);
        const Zone& a = kZones[static_cast<std::size_t>(i)];
        const Zone& b = kZones[static_cast<std::size_t>(next)];
        return {mix(a.ground, b.ground, t), mix(a.tree, b.tree, t), mix(a.treeDark, b.treeDark, t), mix(a.flower, b.flower, t)};
    }

    void ground() {
        for (int py = 0; py < height_; ++py)
            for (int px = 0; px < width_; ++px) {
                const Vec2 w = world(px, py);
                // Soft unevenness: two waves across and along, for meadows that are not one flat colour.
                const float wave = 0.04f * std::sin(w.x * 1.3f + std::sin(w.y * 0.7f) * 2) + 0.03f * std::sin(w.y * 2.1f + w.x * 0.5f);
                at(px, py) = scale(zoneAt(w.y).ground, 1 + wave);
            }
    }

    // A filled disc, its colour blended in by `alpha`, with a soft edge.
    void disc(Vec2 centre, float radius, Rgb colour, float alpha) {
        const int cx = static_cast<int>((centre.x - left_) * kPixelsPerUnit);
        const int cy = height_ - static_cast<int>((centre.y - bottom_) * kPixelsPerUnit);
        const int r = static_cast<int>(std::ceil(radius * kPixelsPerUnit)) + 1;
        for (int py = std::max(0, cy - r); py < std::min(height_, cy + r); ++py)
            for (int px = std::max(0, cx - r); px < std::min(width_, cx + r); ++px) {
                const float d = std::hypot(static_cast<float>(px - cx), static_cast<float>(py - cy)) / kPixelsPerUnit;
                const float cover = std::clamp((radius - d) * kPixelsPerUnit, 0.f, 1.f) * alpha;
                if (cover > 0) at(px, py) = mix(at(px, py), colour, cover);
            }
    }

    // The trail through the waypoints, on the same curve the character walks.
    std::vector<Vec2> trail() const {
        std::vector<Vec2> points;
        const auto& w = layout_.waypoints;
        const int n = static_cast<int>(w.size());
        auto clamp = [n](int i) { return std::clamp(i, 0, n - 1); };
        for (int i = 0; i + 1 < n; ++i)
            for (int k = 0; k < 40; ++k)
                points.push_back(lg::SplineCurve::GetPoint(w[static_cast<std::size_t>(clamp(i - 1))], w[static_cast<std::size_t>(i)],
                                                           w[static_cast<std::size_t>(i + 1)], w[static_cast<std::size_t>(clamp(i + 2))],
                                                           static_cast<float>(k) / 40));
        if (n > 0) points.push_back(w.back());
        return points;
    }

    void paint() {
        ground();
        const auto path = trail();
        std::mt19937 rng(20261223);
        std::uniform_real_distribution<float> unit(0, 1);
        auto nearTrail = [&](Vec2 p, float within) {
            for (const Vec2& t : path)
                if (std::hypot(p.x - t.x, p.y - t.y) < within) return true;
            return false;
        };
        const float top = bottom_ + static_cast<float>(height_) / kPixelsPerUnit;
        // Lakes by the lakeside levels, on whichever side of the trail has room.
        std::vector<Vec2> lakes;
        constexpr float kLakeRadius = 1.5f;
        for (int i = 0; i < 3 && !layout_.waypoints.empty(); ++i) {
            const float y = layout_.waypoints.front().y + (21.f + static_cast<float>(i) * 3.5f) * levelHeight_;
            for (const float x : {-3.7f, 3.7f})
                if (!nearTrail({x, y}, kLakeRadius + 0.6f)) {
                    lakes.push_back({x, y});
                    break;
                }
        }
        for (const Vec2& lake : lakes) {
            disc(lake, kLakeRadius + 0.12f, {0.80f, 0.74f, 0.52f}, 1);  // its shore
            disc(lake, kLakeRadius, {0.30f, 0.54f, 0.80f}, 1);
            disc({lake.x - 0.3f, lake.y + 0.3f}, kLakeRadius * 0.55f, {0.55f, 0.75f, 0.95f}, 0.45f);
        }
        auto inLake = [&](Vec2 p, float margin) {
            for (const Vec2& lake : lakes)
                if (std::hypot(p.x - lake.x, p.y - lake.y) < kLakeRadius + margin) return true;
            return false;
        };
        // Flowers and pebbles first, the trail over them, then the trees.
        for (int i = 0; i < 2600; ++i) {
            const Vec2 p{left_ + unit(rng) * 2 * kHalfWidth, bottom_ + unit(rng) * (top - bottom_)};
            if (nearTrail(p, 0.55f) || inLake(p, 0.2f)) continue;
            disc(p, 0.045f + 0.03f * unit(rng), zoneAt(p.y).flower, 0.85f);
        }
        for (const Vec2& t : path) disc(t, 0.46f, {0.55f, 0.42f, 0.26f}, 1);  // the trail's edge
        for (const Vec2& t : path) disc(t, 0.38f, {0.90f, 0.80f, 0.58f}, 1);  // its sand
        for (std::size_t i = 0; i < path.size(); i += 7)
            disc({path[i].x + (unit(rng) - 0.5f) * 0.4f, path[i].y + (unit(rng) - 0.5f) * 0.3f}, 0.04f, {0.74f, 0.64f, 0.45f}, 1);
        for (int i = 0; i < 900; ++i) {
            const Vec2 p{left_ + unit(rng) * 2 * kHalfWidth, bottom_ + unit(rng) * (top - bottom_)};
            const float r = 0.35f + 0.45f * unit(rng);
            if (nearTrail(p, r + 0.75f) || inLake(p, r + 0.1f)) continue;
            const Zone z = zoneAt(p.y);
            disc({p.x + 0.12f, p.y - 0.14f}, r, scale(z.treeDark, 0.7f), 0.45f);  // its shadow
            disc(p, r, z.treeDark, 1);
            disc({p.x - r * 0.18f, p.y + r * 0.2f}, r * 0.72f, z.tree, 1);
            disc({p.x - r * 0.35f, p.y + r * 0.38f}, r * 0.28f, mix(z.tree, {1, 1, 0.9f}, 0.3f), 0.8f);
        }
    }

    int saveTiles(const fs::path& folder, const std::string& stem, int tiles) const {
        fs::create_directories(folder);
        const int tileHeight = height_ / tiles;
        for (int t = 0; t < tiles; ++t) {
            std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width_) * tileHeight);
            // Tile 1 is the bottom one.
            const int firstRow = height_ - (t + 1) * tileHeight;
            for (int y = 0; y < tileHeight; ++y)
                for (int x = 0; x < width_; ++x) {
                    const Rgb c = pixels_[static_cast<std::size_t>(firstRow + y) * width_ + x];
                    auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
                    rgba[static_cast<std::size_t>(y) * width_ + x] = ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | 255u;
                }
            lg::sdl::savePixels(folder / (stem + std::to_string(t + 1) + ".png"), width_, tileHeight, rgba);
        }
        return tileHeight;
    }

private:
    Rgb& at(int px, int py) { return pixels_[static_cast<std::size_t>(py) * width_ + px]; }

    const lg::MapLayout& layout_;
    float left_ = 0, bottom_ = 0, levelHeight_ = 1;
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

int writePicture(const fs::path& layoutFile, const fs::path& folder) {
    const auto text = lg::readFile(layoutFile);
    if (!text) {
        std::cerr << "map_maker: cannot read " << layoutFile << "\n";
        return 1;
    }
    const lg::MapLayoutRead read = lg::readMapLayout(*text);
    if (!read.layout) {
        for (const auto& f : read.faults) std::cerr << layoutFile.string() << ":" << f.line << ": " << f.message << "\n";
        return 1;
    }
    const lg::MapLayout& layout = *read.layout;
    Canvas canvas(layout);
    canvas.paint();
    const std::string stem = fs::path(layout.background).filename().string();
    try {
        canvas.saveTiles(folder, stem, layout.backgroundTiles);
    } catch (const std::exception& e) {
        std::cerr << "map_maker: " << e.what() << "\n";
        return 1;
    }
    std::cout << "map_maker: " << layout.backgroundTiles << " tiles of the map in " << folder.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "layout" && (argc == 3 || argc == 4)) return writeLayout(argv[2], argc == 4 ? std::stoi(argv[3]) : 50);
    if (mode == "picture" && argc == 4) return writePicture(argv[2], argv[3]);
    std::cerr << "usage: map_maker layout OUT.txt [LEVELS] | map_maker picture LAYOUT.txt DIR\n";
    return 2;
}
