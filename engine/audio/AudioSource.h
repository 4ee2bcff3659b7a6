#pragma once
#include <string>

#include "engine/core/Component.h"

namespace lg {

// Plays one clip from its start on request. Switched off, it plays nothing.
class AudioSource : public Component {
public:
    LG_COMPONENT(AudioSource)
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::string clip;  // the clip's name: data/Sounds/<clip>.wav
    bool loop = false;
    // Starts playing whenever it is switched on and is not playing yet (a music source).
    bool playOnEnable = false;

    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // The audio device's channel this source plays on, the world's next one from its first use.
    [[nodiscard]] int channel() const;
    void describe(nlohmann::json& out) const override;

private:
    bool enabled_ = true;
    mutable int channel_ = -1;
};

}  // namespace lg
