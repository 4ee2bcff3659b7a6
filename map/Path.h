#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

// The map's path: an ordered list of waypoints (scene points), walked straight from one to the
// next or along a smooth curve through them. Every level node's pivot is one of them.
class Path : public Behaviour {
public:
    LG_COMPONENT(Path)
    std::vector<GameObject*> Waypoints;
    bool IsCurved = false;
    Color GizmosColor{1, 1, 1, 1};  // design-time drawing of the path only
    float GizmosRadius = 0.1f;

    void remapReferences(const CloneMap& map) override;

    // Straight-line distance from waypoint i to waypoint (i + 1) mod n.
    [[nodiscard]] float GetLength(int i) const;
    [[nodiscard]] float GetLength() const;
    // The four waypoints whose curve leads on from `base`: [base − s, base, base + s, base + 2s],
    // limited to the path (s = 1 forward, −1 backward; the second is not limited).
    [[nodiscard]] std::array<int, 4> GetSplinePointIndexes(int base, bool forward) const;
    // Where waypoint i stands in the map plane.
    [[nodiscard]] Vec2 point(int i) const;
    [[nodiscard]] int IndexOf(const GameObject* waypoint) const;
    [[nodiscard]] int count() const { return static_cast<int>(Waypoints.size()); }
};

}  // namespace lg
