#pragma once
#include <set>
#include <string>
#include <vector>

namespace lg {

// Where audio sources play. Each source has a channel of its own, so several sounds play at once
// and a source that plays again restarts its clip.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(int channel, const std::string& clip, bool loop) = 0;
    virtual void stop(int channel) = 0;
    [[nodiscard]] virtual bool isPlaying(int channel) const = 0;
    // The channel's source is gone: its loop stops, a single sound plays out, and what the channel
    // held may serve a later source (a level's sources come and go with every level played).
    virtual void release(int channel) = 0;
    // Once a frame: a device may start what waited for its clip.
    virtual void update() {}
    // A sound effect that will be played: a device may load it ahead, in a frame of its own, so
    // its first play does not load it in the frame it is asked for.
    virtual void prepare(const std::string& clip) { (void)clip; }
};

// Plays nothing: the audio of headless and scripted runs, which may go on for hours, so it keeps
// nothing of what it was asked beyond which channels loop. A looping clip counts as playing
// until its channel is stopped; a single play is over at once.
class SilentAudio : public AudioDevice {
public:
    void play(int channel, const std::string&, bool loop) override {
        if (loop) looping_.insert(channel);
        else looping_.erase(channel);
    }
    void stop(int channel) override { looping_.erase(channel); }
    [[nodiscard]] bool isPlaying(int channel) const override { return looping_.contains(channel); }
    void release(int channel) override { looping_.erase(channel); }

private:
    std::set<int> looping_;
};

// Silent too, and remembers every play asked, for a test to read what was played: its record
// grows with every sound, so it is for short runs only.
class RecordingAudio : public SilentAudio {
public:
    struct Play {
        int channel;
        std::string clip;
        bool loop;
    };
    void play(int channel, const std::string& clip, bool loop) override {
        plays_.push_back({channel, clip, loop});
        SilentAudio::play(channel, clip, loop);
    }
    [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }
    void clear() { plays_.clear(); }

private:
    std::vector<Play> plays_;
};

}  // namespace lg
