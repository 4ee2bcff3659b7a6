#include "engine/sdl/SdlAudio.h"

#include <filesystem>
#include <system_error>

#include "engine/io/Log.h"

namespace lg::sdl {

SdlAudio::SdlAudio(std::filesystem::path soundDir, Log& log) : soundDir_(std::move(soundDir)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.warning(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    chunks_.clear();
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    if (missing_.contains(clip)) return nullptr;
    // A WAV, or an Ogg Vorbis where the download must be small (the web build's sounds).
    auto file = soundDir_ / (clip + ".wav");
    if (std::error_code ec; !std::filesystem::exists(file, ec) && std::filesystem::exists(soundDir_ / (clip + ".ogg"), ec))
        file = soundDir_ / (clip + ".ogg");
    Chunk c(Mix_LoadWAV(file.string().c_str()));
    if (!c) {
        log_.error("Sound " + file.string() + " cannot be loaded: " + Mix_GetError());
        missing_.insert(clip);
        return nullptr;
    }
    return (chunks_[clip] = std::move(c)).get();
}

int SdlAudio::mixerChannel(int channel) {
    if (auto it = channels_.find(channel); it != channels_.end()) return it->second;
    const int next = static_cast<int>(channels_.size());
    if (next >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(next + 8);
    return channels_[channel] = next;
}

void SdlAudio::play(int channel, const std::string& clip, bool loop) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // Each source has its own mixer channel: playing it again restarts the clip from its start.
    Mix_PlayChannel(mixerChannel(channel), c, loop ? -1 : 0);
}

void SdlAudio::stop(int channel) {
    if (!open_) return;
    if (auto it = channels_.find(channel); it != channels_.end()) Mix_HaltChannel(it->second);
}

bool SdlAudio::isPlaying(int channel) const {
    if (!open_) return false;
    auto it = channels_.find(channel);
    return it != channels_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace lg::sdl
