/*
 * Passes a behaviour's switch and its routine calls on to the world its object lives in. Routines
 * are started with this behaviour as their owner, which is how StopAllCoroutines finds them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace lg {

void Behaviour::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Before Awake, or on an inactive object, only the flag changes; waking the object reads it
    // later and calls OnEnable then.
    if (!awoken_ || destroyed_ || !gameObject().activeInHierarchy()) return;
    if (on)
        gameObject().world().guarded(*this, "OnEnable", [this] { OnEnable(); });
    else
        gameObject().world().guarded(*this, "OnDisable", [this] { OnDisable(); });
}

// An object waiting for removal gets no more calls, though it stays until the frame ends.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && !gameObject().isDestroyed() && gameObject().activeInHierarchy();
}

RoutineId Behaviour::StartCoroutine(Routine routine) { return gameObject().world().scheduler().start(*this, std::move(routine)); }

void Behaviour::StopCoroutine(RoutineId id) { gameObject().world().scheduler().stop(id); }

void Behaviour::StopAllCoroutines() { gameObject().world().scheduler().stopAllOf(*this); }

}  // namespace lg
