#pragma once
#include "engine/core/Behaviour.h"

namespace lg {

class Label;

// The "watch a video for 5 nuts" button: shows a rewarded video through the ads controller, and
// is pressable only while the network has one ready (pressing it otherwise would do nothing).
class RewardedVideoButton : public Behaviour {
public:
    LG_COMPONENT(RewardedVideoButton)
    Label* caption = nullptr;
    void Awake() override;
    void Update() override;
    // The button's action.
    static void watch();
};

}  // namespace lg
