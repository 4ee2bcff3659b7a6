#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "map/SplineCurve.h"

namespace lg {

class Path;

// The walking character: moves along the path from one waypoint to another, straight or on the
// curve, at Speed, one walk at a time; a walk always ends by running its finished action exactly
// once.
class WaypointsMover : public Behaviour {
public:
    LG_COMPONENT(WaypointsMover)
    Path* path = nullptr;
    float Speed = 4;  // world units a second

    void remapReferences(const CloneMap& map) override;
    void Start() override;
    void Update() override;

    // Walks from one waypoint to another; a request while a walk runs is ignored.
    void Move(GameObject* from, GameObject* to, std::function<void()> finishedAction);
    [[nodiscard]] bool isRunning() const { return _isRunning; }

private:
    void takeNextWaypoint();
    void prepareCurve();
    [[nodiscard]] float GetPartPassTime(int target) const;
    void place(Vec2 p);

    int _nextInd = 0;
    int _finishInd = 0;
    bool _isForwardDirection = true;
    bool _isRunning = false;
    std::function<void()> _finishedAction;
    SplineCurve _splineCurve;
    float _splineT = 0;
    float _partTime = 0;
};

}  // namespace lg
