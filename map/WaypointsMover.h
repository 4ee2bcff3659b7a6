#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "map/SplineCurve.h"

namespace lg {

class Path;

// The walking character: moves along the path from one waypoint to another, straight or on the
// curve, one walk at a time; a walk always ends by running its finished action exactly once. A
// walk takes at most kLongestWalk seconds: a long one goes faster than Speed, along the same
// waypoints in the same order.
class WaypointsMover : public Behaviour {
public:
    LG_COMPONENT(WaypointsMover)
    Path* path = nullptr;
    float Speed = 4;  // world units a second
    static constexpr float kLongestWalk = 1.8f;  // seconds of walking, about 2 s with the turns at the waypoints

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
    float walkSpeed_ = 4;  // this walk's: Speed, or faster for a long walk
};

}  // namespace lg
