#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/io/DataArrivals.h"
#include "engine/io/Log.h"

namespace lg::sdl {

SdlAudio::SdlAudio(std::filesystem::path soundDir, Log& log, DataArrivals* arrivals, bool openAfterFirstFrame)
    : soundDir_(std::move(soundDir)), log_(log), arrivals_(arrivals) {
    if (openAfterFirstFrame) opening_ = 2;  // opened in the second frame's update
    else openDevice();
}

void SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.warning(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    stopMusic();
    music_.reset();
    chunks_.clear();
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::stillComing(const std::string& clip, bool ask) {
    if (!arrivals_) return false;
    for (const char* extension : {".ogg", ".wav"}) {
        const std::string file = (soundDir_ / (clip + extension)).string();
        if (arrivals_->pending(file)) {
            if (ask) arrivals_->want(file);
            return true;
        }
    }
    return false;
}

std::filesystem::path SdlAudio::file(const std::string& clip) const {
    // A WAV, or an Ogg Vorbis where the download must be small (the web build's sounds).
    auto wav = soundDir_ / (clip + ".wav");
    if (std::error_code ec; !std::filesystem::exists(wav, ec) && std::filesystem::exists(soundDir_ / (clip + ".ogg"), ec))
        return soundDir_ / (clip + ".ogg");
    return wav;
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    if (missing_.contains(clip) || stillComing(clip)) return nullptr;
    const auto path = file(clip);
    Chunk c(Mix_LoadWAV(path.string().c_str()));
    if (!c) {
        log_.error("Sound " + path.string() + " cannot be loaded: " + Mix_GetError());
        missing_.insert(clip);
        return nullptr;
    }
    return (chunks_[clip] = std::move(c)).get();
}

int SdlAudio::mixerChannel(int channel) {
    if (auto it = channels_.find(channel); it != channels_.end()) return it->second;
    // A channel a source left behind, once its last sound has played out; else a new one. So the
    // mixer needs as many channels as sources play at once, however many levels come and go.
    const auto idle = std::find_if(freeMixers_.begin(), freeMixers_.end(), [](int m) { return Mix_Playing(m) == 0; });
    int mixer = 0;
    if (idle != freeMixers_.end()) {
        mixer = *idle;
        freeMixers_.erase(idle);
    } else {
        mixer = mixersUsed_++;
        if (mixer >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(mixer + 8);
    }
    return channels_[channel] = mixer;
}

bool SdlAudio::playMusic(int channel, const std::string& clip) {
    if (musicChannel_ != -1 && musicChannel_ != channel) return false;
    if (missing_.contains(clip)) return false;
    if (!music_ || musicClip_ != clip) {
        Mix_HaltMusic();
        music_.reset(Mix_LoadMUS(file(clip).string().c_str()));
        musicClip_ = music_ ? clip : std::string();
        if (!music_) return false;  // played from memory instead, or reported missing there
    }
    if (Mix_PlayMusic(music_.get(), -1) != 0) return false;
    musicChannel_ = channel;
    return true;
}

void SdlAudio::stopMusic() {
    if (musicChannel_ == -1) return;
    Mix_HaltMusic();
    musicChannel_ = -1;
}

void SdlAudio::play(int channel, const std::string& clip, bool loop) {
    if (!open_) {
        // Before the device is open a loop (the music) waits for it; a single sound is not heard.
        if (loop && opening_ > 0) waitingLoops_[channel] = clip;
        return;
    }
    waitingLoops_.erase(channel);
    if (channel == musicChannel_) stopMusic();
    if (loop && !stillComing(clip) && playMusic(channel, clip)) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) {
        if (loop && stillComing(clip)) waitingLoops_[channel] = clip;
        return;
    }
    // Each source has its own mixer channel: playing it again restarts the clip from its start.
    Mix_PlayChannel(mixerChannel(channel), c, loop ? -1 : 0);
    if (loop) loops_.insert(channel);
    else loops_.erase(channel);
}

void SdlAudio::update() {
    if (opening_ > 0 && --opening_ == 0) openDevice();
    if (!open_) return;
    for (auto it = waitingLoops_.begin(); it != waitingLoops_.end();) {
        if (stillComing(it->second)) {
            ++it;
            continue;
        }
        const auto [channel, clip] = *it;
        it = waitingLoops_.erase(it);
        play(channel, clip, true);
    }
    if (!preparing_.empty() && --untilNextPrepare_ <= 0) {
        untilNextPrepare_ = kPrepareEvery;
        const std::string clip = std::move(preparing_.front());
        preparing_.pop_front();
        if (!stillComing(clip, false)) chunk(clip);
    }
}

void SdlAudio::prepare(const std::string& clip) {
    if (clip.empty() || chunks_.contains(clip) || missing_.contains(clip)) return;
    if (std::find(preparing_.begin(), preparing_.end(), clip) == preparing_.end()) preparing_.push_back(clip);
}

void SdlAudio::stop(int channel) {
    waitingLoops_.erase(channel);
    loops_.erase(channel);
    if (!open_) return;
    if (channel == musicChannel_) stopMusic();
    if (auto it = channels_.find(channel); it != channels_.end()) Mix_HaltChannel(it->second);
}

bool SdlAudio::isPlaying(int channel) const {
    if (waitingLoops_.contains(channel)) return true;  // it plays as soon as it has come (or the device opens)
    if (!open_) return false;
    if (channel == musicChannel_) return Mix_PlayingMusic() != 0;
    auto it = channels_.find(channel);
    return it != channels_.end() && Mix_Playing(it->second) != 0;
}

void SdlAudio::release(int channel) {
    waitingLoops_.erase(channel);
    const bool looped = loops_.erase(channel) > 0;
    if (!open_) return;
    if (channel == musicChannel_) stopMusic();
    const auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    if (looped) Mix_HaltChannel(it->second);  // no source is left to stop it
    freeMixers_.push_back(it->second);
    channels_.erase(it);
}

}  // namespace lg::sdl
