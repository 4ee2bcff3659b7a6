#pragma once
// A picture being painted by a tool: soft-edged discs, rings, strokes and rounded boxes laid one
// over another, then written out as a PNG through the engine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "engine/sdl/Screenshot.h"

namespace lg::tools {

struct Rgb {
    float r, g, b;
};
inline Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// Pixel coordinates: x to the right, y down, (0.5, 0.5) the middle of the top left pixel.
class Raster {
public:
    Raster(int width, int height, Rgb fill, float alpha = 1)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, {fill, alpha}) {}

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // Fills every pixel from its centre.
    void fill(const std::function<Rgb(float x, float y)>& colour) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) at(x, y) = {colour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1};
    }

    // A shape given by its signed distance (pixels, below 0 inside) within a box around it.
    void shape(float minX, float minY, float maxX, float maxY, Rgb colour, float alpha,
               const std::function<float(float x, float y)>& distance) {
        const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1), x1 = std::min(width_, static_cast<int>(std::ceil(maxX)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1), y1 = std::min(height_, static_cast<int>(std::ceil(maxY)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float cover = std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.f, 1.f);
                if (cover > 0) blend(at(x, y), colour, cover * alpha);
            }
    }
    void disc(float cx, float cy, float radius, Rgb colour, float alpha = 1) {
        shape(cx - radius, cy - radius, cx + radius, cy + radius, colour, alpha,
              [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
    }
    void ring(float cx, float cy, float radius, float thickness, Rgb colour, float alpha = 1) {
        const float outer = radius + thickness / 2;
        shape(cx - outer, cy - outer, cx + outer, cy + outer, colour, alpha,
              [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - thickness / 2; });
    }
    // A stroke with round ends from (ax, ay) to (bx, by).
    void stroke(float ax, float ay, float bx, float by, float thickness, Rgb colour, float alpha = 1) {
        const float r = thickness / 2;
        shape(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r, colour, alpha,
              [=](float x, float y) { return segmentDistance(x, y, ax, ay, bx, by) - r; });
    }
    // Strokes through the points in order, painted as one shape: where a translucent line bends,
    // its joints do not show darker as overlapping strokes would.
    void polyline(const std::vector<std::pair<float, float>>& points, float thickness, Rgb colour, float alpha = 1) {
        if (points.empty()) return;
        const float r = thickness / 2;
        float minX = points[0].first, minY = points[0].second, maxX = minX, maxY = minY;
        for (const auto& [x, y] : points) minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        shape(minX - r, minY - r, maxX + r, maxY + r, colour, alpha, [&](float x, float y) {
            float nearest = std::hypot(x - points[0].first, y - points[0].second);
            for (std::size_t k = 0; k + 1 < points.size(); ++k)
                nearest = std::min(nearest, segmentDistance(x, y, points[k].first, points[k].second, points[k + 1].first, points[k + 1].second));
            return nearest - r;
        });
    }
    // A box of that centre and half size with rounded corners.
    void box(float cx, float cy, float halfW, float halfH, float corner, Rgb colour, float alpha = 1) {
        shape(cx - halfW, cy - halfH, cx + halfW, cy + halfH, colour, alpha, [=](float x, float y) {
            const float qx = std::fabs(x - cx) - halfW + corner, qy = std::fabs(y - cy) - halfH + corner;
            return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - corner;
        });
    }

    // A line of text with its top left corner at (x, y).
    void text(float x, float y, const lg::sdl::TextMask& mask, Rgb colour, float alpha = 1) {
        const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
        for (int j = 0; j < mask.height; ++j)
            for (int i = 0; i < mask.width; ++i) {
                const int px = x0 + i, py = y0 + j;
                const std::uint8_t c = mask.cover[static_cast<std::size_t>(j) * mask.width + i];
                if (c && px >= 0 && py >= 0 && px < width_ && py < height_) blend(at(px, py), colour, alpha * c / 255.f);
            }
    }

    // Rows first..first+rows−1 as a PNG. Throws std::runtime_error when it cannot write.
    void save(const std::filesystem::path& file, int firstRow = 0, int rows = -1) const {
        if (rows < 0) rows = height_;
        std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width_) * rows);
        auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width_; ++x) {
                const Pixel& p = pixels_[static_cast<std::size_t>(firstRow + y) * width_ + x];
                rgba[static_cast<std::size_t>(y) * width_ + x] =
                    channel(p.colour.r) << 24 | channel(p.colour.g) << 16 | channel(p.colour.b) << 8 | channel(p.alpha);
            }
        lg::sdl::savePixels(file, width_, rows, rgba);
    }

private:
    // The distance from (x, y) to the segment from (ax, ay) to (bx, by).
    static float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
        const float dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        const float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.f, 1.f) : 0.f;
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
    }
    struct Pixel {
        Rgb colour;
        float alpha;
    };
    Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Paints `colour` over the pixel with that opacity.
    static void blend(Pixel& p, Rgb colour, float a) {
        const float out = a + p.alpha * (1 - a);
        if (out <= 0) return;
        p.colour = {(colour.r * a + p.colour.r * p.alpha * (1 - a)) / out, (colour.g * a + p.colour.g * p.alpha * (1 - a)) / out,
                    (colour.b * a + p.colour.b * p.alpha * (1 - a)) / out};
        p.alpha = out;
    }

    int width_, height_;
    std::vector<Pixel> pixels_;
};

}  // namespace lg::tools
