/*
 * Plain value types for vectors, colours and rectangles, with component-wise arithmetic that never
 * clamps its results. Equality compares floats exactly, so values reached by different
 * calculations may not match.
 */
#pragma once
#include <cmath>

namespace lg {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
};

// Colour components are floats from 0 to 1, as tints are written in the game's rules.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend bool operator==(Color, Color) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // Maps channels from 0-255 to 0-1, so 51 gives 0.2; alpha is already a fraction and passes
    // through unscaled.
    static constexpr Color rgb(int r, int g, int b, float a = 1) {
        return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, a};
    }
};

// Axis-aligned rectangle given by its centre and full size.
struct Rect {
    Vec2 center;
    Vec2 size;
    // Edges count as inside: with centre 0 and size 2, x = 1 is contained and x = 1.1 is not. A
    // negative size contains nothing.
    [[nodiscard]] bool contains(Vec2 p) const {
        return std::fabs(p.x - center.x) <= size.x * 0.5f && std::fabs(p.y - center.y) <= size.y * 0.5f;
    }
};

}  // namespace lg
