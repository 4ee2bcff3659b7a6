#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

class WaypointsMover;

// The character's little hops while it walks: its picture (a child object) bobs above the point
// it stands on, and settles back when the walk ends.
class CharacterHop : public Behaviour {
public:
    LG_COMPONENT(CharacterHop)
    lg::WaypointsMover* mover = nullptr;
    GameObject* picture = nullptr;
    float height = 0.14f;  // world units at the top of a hop
    float hopsPerSecond = 4;

    // A few hops on the spot, after a wait (a level just opened under the squirrel's feet).
    void hopFor(double afterSeconds, int hops);
    [[nodiscard]] bool hoppingOnTheSpot() const { return hopsLeft_ > 0; }

    void remapReferences(const CloneMap& map) override;
    void Start() override;
    void Update() override;

private:
    Vec3 rest_;
    double time_ = 0;
    double wait_ = 0;  // before the hops on the spot
    int hopsLeft_ = 0;
    double spot_ = 0;  // seconds into them
};

}  // namespace lg
