#pragma once
#include <optional>

#include "engine/core/Behaviour.h"

namespace lg {

// Shows the nuts the player owns on its object's label, following every change in the next frame
// (a level won, a purchase, a rewarded video).
class NutCounter : public Behaviour {
public:
    LG_COMPONENT(NutCounter)
    void Update() override;

private:
    std::optional<int> shown_;
};

}  // namespace lg
