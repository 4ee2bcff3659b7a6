#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/AudioDevice.h"

namespace lg {

// A copy is a source of its own: it gets a channel of its own when it first plays.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), playOnEnable(other.playOnEnable), enabled_(other.enabled_) {}

AudioSource::AudioSource() = default;

// A source that goes gives its channel back to the device.
AudioSource::~AudioSource() {
    if (channel_ >= 0) gameObject().world().audio().release(channel_);
}

int AudioSource::channel() const {
    if (channel_ < 0) channel_ = gameObject().world().newAudioChannel();
    return channel_;
}

void AudioSource::Play() {
    if (!enabled_ || !gameObject().activeInHierarchy() || clip.empty()) return;
    gameObject().world().audio().play(channel(), clip, loop);
}

void AudioSource::Stop() { gameObject().world().audio().stop(channel()); }

bool AudioSource::isPlaying() const { return gameObject().world().audio().isPlaying(channel()); }

void AudioSource::setEnabled(bool on) {
    if (enabled_ && !on) Stop();
    enabled_ = on;
    if (on && playOnEnable && !isPlaying()) Play();
}

void AudioSource::describe(nlohmann::json& out) const {
    out["clip"] = clip;
    out["enabled"] = enabled_;
    if (loop) out["playing"] = isPlaying();
}

}  // namespace lg
