#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

class Label;

// The "watch a video for 5 nuts" button: shows a rewarded video through the ads controller, and
// is pressable only while the network has one ready (pressing it otherwise would do nothing).
// Back from a video that paid, "+5" flies from the button to where the nuts show (up from the
// button where the screen shows none), and the count there pops; with less motion it fades in
// place instead.
class RewardedVideoButton : public Behaviour {
public:
    LG_COMPONENT(RewardedVideoButton)
    static constexpr double kFlightSeconds = 0.8;
    Label* caption = nullptr;
    GameObject* nuts = nullptr;  // the nut count the gain flies to, if the screen shows one

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void remapReferences(const CloneMap& map) override;
    // The button's action.
    static void watch();
    // The "+5" on its way, if one is.
    [[nodiscard]] GameObject* gainShown() const { return flying_ ? flyer_ : nullptr; }

private:
    void startFlight(int gain);
    void fly(double dt, bool still);
    void endFlight();

    int nutsSeen_ = -1;            // the stored count last looked at
    int gain_ = 0;                 // nuts paid while the video covered the screen, still to be shown
    GameObject* flyer_ = nullptr;  // "+5", a child of the button
    bool flying_ = false;
    Vec2 from_, to_;
    double t_ = 0;
    double pop_ = -1;  // seconds into the count's pop, below 0 when still
};

}  // namespace lg
