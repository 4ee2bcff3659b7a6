#pragma once
#include "engine/core/Math.h"

namespace lg {

// A uniform Catmull–Rom curve through four control points: it passes through the second at t = 0
// and the third at t = 1.
class SplineCurve {
public:
    static Vec2 GetPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t);
    void ApplyPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);
    [[nodiscard]] Vec2 GetPoint(float t) const { return GetPoint(_points[0], _points[1], _points[2], _points[3], t); }

private:
    Vec2 _points[4];
};

}  // namespace lg
