/*
 * Answers questions about an ordered list of waypoints: positions, lengths and the control points
 * of a curve. Lengths wrap round at the end of the list, while spline indexes stop at its ends.
 */
#include "map/Path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace lg {

void Path::remapReferences(const CloneMap& map) {
    for (auto*& w : Waypoints) w = map.remap(w);
}

// The index is not checked: i must lie in 0 to count() - 1.
Vec2 Path::point(int i) const {
    const Vec3 p = Waypoints[static_cast<std::size_t>(i)]->position();
    return {p.x, p.y};
}

float Path::GetLength(int i) const {
    const int n = count();
    if (n == 0) return 0;
    // With 4 waypoints, leg 3 runs from waypoint 3 back to 0, and GetLength() without an index
    // adds that leg too.
    const Vec2 d = point((i + 1) % n) - point(i % n);
    return std::hypot(d.x, d.y);
}

float Path::GetLength() const {
    float total = 0;
    for (int i = 0; i < count(); ++i) total += GetLength(i);
    return total;
}

std::array<int, 4> Path::GetSplinePointIndexes(int base, bool forward) const {
    const int s = forward ? 1 : -1;
    const int last = std::max(0, count() - 1);
    auto clamp = [last](int i) { return std::clamp(i, 0, last); };
    // Past an end, the end waypoint repeats: with 5 waypoints, base 3 forward gives {2, 3, 4, 4}.
    return {clamp(base - s), base, clamp(base + s), clamp(base + 2 * s)};
}

int Path::IndexOf(const GameObject* waypoint) const {
    for (int i = 0; i < count(); ++i)
        if (Waypoints[static_cast<std::size_t>(i)] == waypoint) return i;
    return -1;
}

}  // namespace lg
