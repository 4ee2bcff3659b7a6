#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/AudioDevice.h"

namespace lg {

namespace {
int nextChannel() {
    static int next = 0;
    return next++;
}
}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      enabled_(other.enabled_),
      channel_(nextChannel()) {}

AudioSource::AudioSource() : channel_(nextChannel()) {}

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
    if (!enabled_ || !gameObject().activeInHierarchy() || clip.empty()) return;
    gameObject().world().audio().play(channel_, clip, loop);
}

void AudioSource::Stop() { gameObject().world().audio().stop(channel_); }

bool AudioSource::isPlaying() const { return gameObject().world().audio().isPlaying(channel_); }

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
