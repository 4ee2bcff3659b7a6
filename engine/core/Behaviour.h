#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace lg {

// Game code: the engine calls these when the object is created (Awake), enabled or disabled,
// before its first frame (Start), every frame (Update; LateUpdate, for a behaviour that asks for
// it with callLateUpdate(), once every Update and routine of the frame has run), on touch, and
// when it is removed.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // From now on this behaviour's LateUpdate is called every frame.
    void callLateUpdate() { lateUpdate_ = true; }
    virtual void OnDestroy() {}

    // Touch on this object's collider: press, release (on whatever object the press began),
    // release over the object the press began on (a click), and the finger entering or leaving it.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    [[nodiscard]] bool isActiveAndEnabled() const;

    // Runs the routine's first step at once, in this call, then once per frame as its waits allow.
    // The routine belongs to this behaviour and ends with it.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

private:
    friend class World;
    friend class Scheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool lateUpdate_ = false;
};

}  // namespace lg
