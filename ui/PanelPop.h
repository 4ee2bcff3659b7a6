#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace lg {

// A modal panel comes in rather than appearing: from the moment it opens its backdrop darkens and
// its card grows to its size over 0.2 s. It takes touches from the first frame, and closing it
// mid-way is fine: the next opening starts again.
class PanelPop : public Behaviour {
public:
    LG_COMPONENT(PanelPop)
    static constexpr double kSeconds = 0.2;

    void OnEnable() override;
    void Update() override;
    // How far in it is, 0 to 1.
    [[nodiscard]] float progress() const;

private:
    void apply(float k);
    double t_ = kSeconds;
    float dim_ = -1;  // the backdrop's own alpha, read once
};

}  // namespace lg
