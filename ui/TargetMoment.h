#pragma once
#include <optional>

#include "engine/core/Behaviour.h"

namespace lg {

// The moment a level's main target is met, on the target display: the display pops and a tick
// comes up beside the count, and stays for the rest of the level. With less motion the tick only
// fades in.
class TargetMoment : public Behaviour {
public:
    LG_COMPONENT(TargetMoment)
    static constexpr double kPopSeconds = 0.35;
    static constexpr double kTickFadeSeconds = 0.3;
    GameObject* tick = nullptr;  // hidden until the target is met

    void remapReferences(const CloneMap& map) override;
    void Update() override;

private:
    std::optional<bool> met_;  // as last seen; unset before the first look
    double t_ = -1;            // seconds since the target was met, below 0 before
};

}  // namespace lg
