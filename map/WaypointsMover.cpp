/*
 * Walks an object along a Path one waypoint at a time. Move() places it on the start and picks the
 * neighbour to head for; Update() then carries it there, and takeNextWaypoint() either picks the
 * next neighbour or ends the walk. On a curved path each part between two waypoints has its own
 * spline and duration, set by prepareCurve() whenever _nextInd changes during a walk.
 */
#include "map/WaypointsMover.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "map/Path.h"

namespace lg {

void WaypointsMover::remapReferences(const CloneMap& map) { path = map.remap(path); }

void WaypointsMover::Start() {
    if (path && path->IsCurved) prepareCurve();
}

void WaypointsMover::place(Vec2 p) {
    const Vec3 at = gameObject().position();
    // Path points have only x and y, so the object keeps its own z.
    gameObject().setPosition({p.x, p.y, at.z});
}

void WaypointsMover::Move(GameObject* from, GameObject* to, std::function<void()> finishedAction) {
    if (_isRunning || !path) return;
    _finishedAction = std::move(finishedAction);
    _nextInd = path->IndexOf(from);
    _finishInd = path->IndexOf(to);
    if (_nextInd < 0 || _finishInd < 0) return;  // not waypoints of this path
    _isForwardDirection = _nextInd < _finishInd;
    place(path->point(_nextInd));
    _isRunning = true;
    if (_nextInd == _finishInd) {
        _isRunning = false;
        // The action is taken out of the member before it runs, and _isRunning is already false,
        // so it may call Move() itself and its new action is kept.
        if (auto action = std::exchange(_finishedAction, nullptr)) action();
    } else {
        _nextInd += _isForwardDirection ? 1 : -1;
    }
    if (path->IsCurved) prepareCurve();
}

void WaypointsMover::prepareCurve() {
    const int n = path->count();
    if (n == 0) return;
    const int s = _isForwardDirection ? 1 : -1;
    // C++ % keeps the sign, hence the added n: _nextInd 0 forward with 5 waypoints gives -1, then
    // 4.
    const int base = ((_nextInd - s) % n + n) % n;  // the waypoint just left
    const auto i = path->GetSplinePointIndexes(base, _isForwardDirection);
    _splineCurve.ApplyPoints(path->point(i[0]), path->point(i[1]), path->point(i[2]), path->point(i[3]));
    _partTime = GetPartPassTime(_nextInd);
}

float WaypointsMover::GetPartPassTime(int target) const {
    const int n = path->count();
    // A leg is known by its lower index: walking forward to 3 measures leg 2, walking backward to
    // 3 measures leg 3, from 4.
    const float length = _isForwardDirection ? path->GetLength(((target - 1) % n + n) % n) : path->GetLength(target);
    return Speed > 0 ? length / Speed : 0;
}

void WaypointsMover::takeNextWaypoint() {
    if (_nextInd == _finishInd) {
        _isRunning = false;
        place(path->point(_finishInd));  // a curved walk ends on its waypoint, not a hair before it
        if (auto action = std::exchange(_finishedAction, nullptr)) action();
        return;
    }
    _nextInd += _isForwardDirection ? 1 : -1;
}

void WaypointsMover::Update() {
    if (!_isRunning || !path) return;
    const auto dt = static_cast<float>(engine().time().deltaTime);
    if (path->IsCurved) {
        // A part time of 0 cannot be divided by; adding 2 pushes _splineT past 1, so the waypoint
        // is taken in this frame.
        _splineT += _partTime > 0 ? dt / _partTime : 2;
        if (_splineT > 1) {
            _splineT = 0;
            takeNextWaypoint();
            if (_isRunning) prepareCurve();
            return;  // the character is not moved in this frame
        }
        place(_splineCurve.GetPoint(_splineT));
        return;
    }
    const Vec3 at3 = gameObject().position();
    const Vec2 at{at3.x, at3.y};
    const Vec2 target = path->point(_nextInd);
    const Vec2 d = target - at;
    const float distance = std::hypot(d.x, d.y);
    const float step = Speed * dt;
    // A step that would reach or pass the target stops on it, and the rest of the step is dropped.
    // A distance of 0 also ends here as long as step is not negative, which keeps it out of the
    // division below.
    if (distance <= step) {
        place(target);
        takeNextWaypoint();
    } else {
        place(at + d * (step / distance));
    }
}

}  // namespace lg
