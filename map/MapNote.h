#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace lg {

class Label;

// A short line over the map answering a touch it refuses ("Win level 4 first"): it shows for
// 1.5 s, fading out over its last 0.3 s, and takes no touch. A second touch starts it again.
class MapNote : public Behaviour {
public:
    LG_COMPONENT(MapNote)
    static constexpr double kSeconds = 1.5;
    static constexpr double kFadeSeconds = 0.3;

    GameObject* box = nullptr;  // the backing with the text on it, hidden while there is nothing to say
    Label* text = nullptr;

    void say(const std::string& line);
    void remapReferences(const CloneMap& map) override;
    void Update() override;
    [[nodiscard]] bool showing() const;
    [[nodiscard]] std::string line() const;

private:
    void apply(float alpha);
    double t_ = kSeconds;
    float boxAlpha_ = -1;  // the backing's own alpha, read once
};

}  // namespace lg
