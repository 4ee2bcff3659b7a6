// The map's background: a grove seen from above, 100 pixels to a world unit, a sandy trail
// through the waypoints on the curve the character walks, trees and flowers beside it, and five
// landscapes one after another up the map (meadow, forest, lakeside, autumn wood, snowy hills),
// one for each ten levels. Beside it, for a screen wider than the map, the side picture: the
// same grove without trail or lakes, laid in copies left and right. Its ground repeats across
// the picture's width and no tree or flower crosses a picture's left or right edge, so the copies
// meet each other and the map without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tools/Raster.h"
#include "map/MapLayout.h"
#include "map/SplineCurve.h"
#include "tools/map_maker/MapMaker.h"

namespace lg::mapmaker {

namespace {

using tools::Rgb;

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

class Grove {
public:
    enum class Part {
        Map,
        Side
    };

    Grove(const MapLayout& layout, Part part)
        : layout_(layout),
          part_(part),
          left_(layout.picture.center.x - layout.picture.size.x / 2),
          bottom_(layout.picture.center.y - layout.picture.size.y / 2),
          raster_(static_cast<int>(std::lround(layout.picture.size.x * kPixelsPerUnit)),
                  static_cast<int>(std::lround(layout.picture.size.y * kPixelsPerUnit)), {0, 0, 0}) {
        const auto& w = layout.waypoints;
        levelHeight_ = w.size() > 1 ? (w.back().y - w.front().y) / static_cast<float>(w.size() - 1) : kNodeSpacing;
        startY_ = w.empty() ? 0 : w.front().y;
    }

    void paint() {
        ground();
        const bool side = part_ == Part::Side;
        const auto path = side ? std::vector<Vec2>{} : trail();
        std::mt19937 rng(side ? 20261224 : 20261223);
        std::uniform_real_distribution<float> unit(0, 1);
        auto nearTrail = [&](Vec2 p, float within) {
            return std::any_of(path.begin(), path.end(), [&](Vec2 t) { return std::hypot(p.x - t.x, p.y - t.y) < within; });
        };
        const float width = layout_.picture.size.x, height = layout_.picture.size.y;
        auto anywhere = [&] { return Vec2{left_ + unit(rng) * width, bottom_ + unit(rng) * height}; };
        // Whether something reaching from left to right crosses the picture's left or right edge.
        auto acrossAnEdge = [&](float from, float to) { return from < left_ || to > left_ + width; };

        // Lakes by the lakeside levels, on whichever side of the trail has room.
        constexpr float kLakeRadius = 1.5f;
        std::vector<Vec2> lakes;
        for (int i = 0; i < 3 && !side; ++i) {
            const float y = startY_ + (21.f + static_cast<float>(i) * 3.5f) * levelHeight_;
            for (const float x : {-3.7f, 3.7f})
                if (!nearTrail({x, y}, kLakeRadius + 0.6f)) {
                    lakes.push_back({x, y});
                    break;
                }
        }
        for (const Vec2& lake : lakes) {
            disc(lake, kLakeRadius + 0.12f, {0.80f, 0.74f, 0.52f});  // the shore
            disc(lake, kLakeRadius, {0.30f, 0.54f, 0.80f});
            disc({lake.x - 0.3f, lake.y + 0.3f}, kLakeRadius * 0.55f, {0.55f, 0.75f, 0.95f}, 0.45f);
        }
        auto inLake = [&](Vec2 p, float margin) {
            return std::any_of(lakes.begin(), lakes.end(),
                               [&](Vec2 l) { return std::hypot(p.x - l.x, p.y - l.y) < kLakeRadius + margin; });
        };

        // Flowers first, the trail over them, then the trees.
        for (int i = 0; i < 2600; ++i) {
            const Vec2 p = anywhere();
            const float r = 0.045f + 0.03f * unit(rng);
            if (nearTrail(p, 0.55f) || inLake(p, 0.2f) || acrossAnEdge(p.x - r, p.x + r)) continue;
            disc(p, r, zoneAt(p.y).flower, 0.85f);
        }
        for (const Vec2& t : path) disc(t, 0.46f, {0.55f, 0.42f, 0.26f});  // the trail's edge
        for (const Vec2& t : path) disc(t, 0.38f, {0.90f, 0.80f, 0.58f});  // its sand
        for (std::size_t i = 0; i < path.size(); i += 7) {
            const float dx = (unit(rng) - 0.5f) * 0.4f, dy = (unit(rng) - 0.5f) * 0.3f;
            disc({path[i].x + dx, path[i].y + dy}, 0.04f, {0.74f, 0.64f, 0.45f});  // pebbles
        }
        for (int i = 0; i < 900; ++i) {
            const Vec2 p = anywhere();
            const float r = 0.35f + 0.45f * unit(rng);
            if (nearTrail(p, r + 0.75f) || inLake(p, r + 0.1f) || acrossAnEdge(p.x - r, p.x + 0.12f + r)) continue;
            const Zone z = zoneAt(p.y);
            disc({p.x + 0.12f, p.y - 0.14f}, r, tools::scale(z.treeDark, 0.7f), 0.45f);  // its shadow
            disc(p, r, z.treeDark);
            disc({p.x - r * 0.18f, p.y + r * 0.2f}, r * 0.72f, z.tree);
            disc({p.x - r * 0.35f, p.y + r * 0.38f}, r * 0.28f, tools::mix(z.tree, {1, 1, 0.9f}, 0.3f), 0.8f);
        }
    }

    // Tile 1 is the bottom one.
    void save(const std::filesystem::path& folder, const std::string& stem, int tiles) const {
        const int rows = raster_.height() / tiles;
        for (int t = 0; t < tiles; ++t)
            raster_.save(folder / (stem + std::to_string(t + 1) + ".png"), raster_.height() - (t + 1) * rows, rows);
    }

private:
    [[nodiscard]] float px(float worldX) const { return (worldX - left_) * kPixelsPerUnit; }
    [[nodiscard]] float py(float worldY) const { return static_cast<float>(raster_.height()) - (worldY - bottom_) * kPixelsPerUnit; }
    void disc(Vec2 centre, float radius, Rgb colour, float alpha = 1) {
        raster_.disc(px(centre.x), py(centre.y), radius * kPixelsPerUnit, colour, alpha);
    }

    // The landscape at a height, blending into the next over the last two levels of its ten.
    [[nodiscard]] Zone zoneAt(float y) const {
        const float z = (y - startY_) / (10 * levelHeight_);
        const int last = static_cast<int>(kZones.size()) - 1;
        const int i = std::clamp(static_cast<int>(std::floor(z)), 0, last);
        const float t = std::clamp((z - static_cast<float>(i) - 0.82f) / 0.18f, 0.f, 1.f);
        const Zone& a = kZones[static_cast<std::size_t>(i)];
        const Zone& b = kZones[static_cast<std::size_t>(std::min(i + 1, last))];
        return {tools::mix(a.ground, b.ground, t), tools::mix(a.tree, b.tree, t), tools::mix(a.treeDark, b.treeDark, t),
                tools::mix(a.flower, b.flower, t)};
    }

    void ground() {
        raster_.fill([this](float x, float y) {
            const float wx = left_ + x / kPixelsPerUnit, wy = bottom_ + (static_cast<float>(raster_.height()) - y) / kPixelsPerUnit;
            // Soft unevenness, so the meadows are not one flat colour; it repeats across the
            // picture's width, so a side copy's edge meets the map's.
            const float k = 2 * 3.14159265f / layout_.picture.size.x;
            const float wave = 0.04f * std::sin(wx * 2 * k + std::sin(wy * 0.7f) * 2) + 0.03f * std::sin(wy * 2.1f + wx * k);
            return tools::scale(zoneAt(wy).ground, 1 + wave);
        });
    }

    // The trail through the waypoints, on the same curve the character walks.
    [[nodiscard]] std::vector<Vec2> trail() const {
        std::vector<Vec2> points;
        const auto& w = layout_.waypoints;
        const int n = static_cast<int>(w.size());
        auto at = [&](int i) { return w[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
        for (int i = 0; i + 1 < n; ++i)
            for (int k = 0; k < 40; ++k)
                points.push_back(SplineCurve::GetPoint(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / 40));
        if (n > 0) points.push_back(w.back());
        return points;
    }

    const MapLayout& layout_;
    Part part_;
    float left_, bottom_;
    float levelHeight_ = 1, startY_ = 0;
    tools::Raster raster_;
};

}  // namespace

void writeBackground(const MapLayout& layout, const std::filesystem::path& folder) {
    if (layout.backgroundTiles < 1) return;
    const std::string stem = std::filesystem::path(layout.background).filename().string();
    for (const auto part : {Grove::Part::Map, Grove::Part::Side}) {
        Grove grove(layout, part);
        grove.paint();
        grove.save(folder, part == Grove::Part::Map ? stem : stem + kBackgroundSideSuffix, layout.backgroundTiles);
    }
}

}  // namespace lg::mapmaker
