/*
 * Evaluates a cubic in t through control points given directly or kept by ApplyPoints().
 */
#include "map/SplineCurve.h"

namespace lg {

Vec2 SplineCurve::GetPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // At t = 1 the a, b and d terms cancel and c * 2 remains, halved to c.
    return (b * 2 + (c - a) * t + (a * 2 - b * 5 + c * 4 - d) * t2 + (b * 3 - a - c * 3 + d) * t3) * 0.5f;
}

void SplineCurve::ApplyPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    _points[0] = p1;
    _points[1] = p2;
    _points[2] = p3;
    _points[3] = p4;
}

}  // namespace lg
