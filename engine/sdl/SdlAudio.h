#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/AudioDevice.h"
#include "engine/sdl/SdlHandles.h"

namespace lg {
class DataArrivals;
class Log;
}  // namespace lg

namespace lg::sdl {

// Sound through SDL2_mixer. Clips are data/Sounds/<clip>.wav, loaded on first use. Without a
// sound device the game plays on silently. A clip still on its way (`arrivals`) is skipped, and a
// looping one (the music) starts once it has come. The first looping clip is streamed as music,
// decoded while it plays rather than all at once when it starts (a long stall on a phone).
// `openAfterFirstFrame` opens the sound device in the second frame rather than at once (a
// browser's takes a tenth of a second on a slow phone, and plays nothing before a touch anyway).
class SdlAudio : public AudioDevice {
public:
    SdlAudio(std::filesystem::path soundDir, Log& log, DataArrivals* arrivals = nullptr, bool openAfterFirstFrame = false);
    ~SdlAudio() override;
    void play(int channel, const std::string& clip, bool loop) override;
    void stop(int channel) override;
    [[nodiscard]] bool isPlaying(int channel) const override;
    void release(int channel) override;
    [[nodiscard]] bool available() const { return open_; }
    void update() override;
    // Loaded once the device is open, one clip every kPrepareEvery updates (a clip still on its
    // way is left for its first play, and not asked for ahead of the rest).
    void prepare(const std::string& clip) override;
    static constexpr int kPrepareEvery = 10;

private:
    Mix_Chunk* chunk(const std::string& clip);
    std::filesystem::path file(const std::string& clip) const;
    // Starts a looping clip as streamed music; false when the music belongs to another channel
    // or the clip cannot be streamed.
    bool playMusic(int channel, const std::string& clip);
    void stopMusic();
    // Whether a clip's file is still on its way (it is then asked for, unless told not to).
    bool stillComing(const std::string& clip, bool ask = true);
    int mixerChannel(int channel);

    std::filesystem::path soundDir_;
    Log& log_;
    void openDevice();
    bool open_ = false;
    int opening_ = 0;  // updates left before the device opens (0: opened, or never to be)
    std::map<std::string, Chunk> chunks_;
    std::set<std::string> missing_;
    std::map<int, int> channels_;  // source channel to mixer channel
    std::set<int> loops_;          // source channels whose mixer channel plays a loop
    std::vector<int> freeMixers_;  // mixer channels whose source is gone, for later sources
    int mixersUsed_ = 0;           // mixer channels handed out so far, 0 up
    DataArrivals* arrivals_;
    std::deque<std::string> preparing_;  // clips to load ahead, first first
    int untilNextPrepare_ = 0;
    std::map<int, std::string> waitingLoops_;  // source channel to a looping clip still on its way
    Music music_;
    std::string musicClip_;
    int musicChannel_ = -1;  // the source channel the music plays on, -1 for none
};

}  // namespace lg::sdl
