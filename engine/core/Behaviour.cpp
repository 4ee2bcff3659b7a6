#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace lg {

void Behaviour::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!awoken_ || destroyed_ || !gameObject().activeInHierarchy()) return;
    if (on)
        engine().guarded(*this, "OnEnable", [this] { OnEnable(); });
    else
        engine().guarded(*this, "OnDisable", [this] { OnDisable(); });
}

// An object waiting for removal gets no more calls, though it stays until the frame ends.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && !gameObject().isDestroyed() && gameObject().activeInHierarchy();
}

RoutineId Behaviour::StartCoroutine(Routine routine) { return engine().startRoutine(*this, std::move(routine)); }

void Behaviour::StopCoroutine(RoutineId id) { engine().stopRoutine(id); }

void Behaviour::StopAllCoroutines() { engine().stopRoutinesOf(*this); }

}  // namespace lg
