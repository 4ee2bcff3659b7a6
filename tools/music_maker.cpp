// Synthesises the game's background tune as a 16-bit mono WAV file that loops without a seam:
//   music_maker OUTPUT.wav
// Eight bars in F major at 96 beats a minute (I–vi–IV–V twice): a soft pad, a plucked bass, a
// marimba-like melody and a quiet shaker. Notes that ring past the end of the eighth bar wrap
// round to its start, so the loop point cannot be heard.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <random>
#include <vector>

#include "tools/WavFile.h"

namespace {

constexpr int kRate = 22050;  // plenty for soft background music, and half the size
constexpr double kBeat = 60.0 / 96.0;
constexpr int kBars = 8;
constexpr double kLength = kBars * 4 * kBeat;

// Note frequencies by name.
constexpr double Bb1 = 58.27, C2 = 65.41, D2 = 73.42, F2 = 87.31;
constexpr double Bb3 = 233.08, C4 = 261.63, D4 = 293.66, E4 = 329.63, F4 = 349.23, G4 = 392.0;
constexpr double A4 = 440.0, Bb4 = 466.16, C5 = 523.25, D5 = 587.33, E5 = 659.25, F5 = 698.46, G5 = 783.99, A5 = 880.0;

class Track {
public:
    Track() : samples_(static_cast<std::size_t>(kLength * kRate), 0.f) {}

    // A tone from `start` seconds, `seconds` long plus its release, made by `voice(t, phase)`.
    template <class Voice>
    void add(double start, double seconds, double frequency, double volume, double attack, double release, Voice voice) {
        const int count = static_cast<int>((seconds + release) * kRate);
        const int first = static_cast<int>(start * kRate);
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += 2 * std::numbers::pi * frequency / kRate;
            double envelope = std::min(1.0, t / attack);
            if (t > seconds) envelope *= std::max(0.0, 1.0 - (t - seconds) / release);
            // Wraps round the loop's end, so a tail rings on into the loop's start.
            auto& s = samples_[static_cast<std::size_t>(first + i) % samples_.size()];
            s += static_cast<float>(voice(t, phase) * envelope * volume);
        }
    }

    [[nodiscard]] std::vector<float> mastered() const {
        float peak = 0;
        for (float s : samples_) peak = std::max(peak, std::fabs(s));
        std::vector<float> out(samples_);
        const float gain = peak > 0 ? 0.45f / peak : 1.f;  // under the sound effects, which peak at 0.5
        for (float& s : out) s *= gain;
        return out;
    }

private:
    std::vector<float> samples_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: music_maker OUTPUT.wav\n";
        return 2;
    }
    Track track;
    struct Chord {
        double bass;
        double notes[3];
    };
    const Chord chords[4] = {{F2, {F4, A4, C5}}, {D2, {D4, F4, A4}}, {Bb1, {Bb3, D4, F4}}, {C2, {C4, E4, G4}}};

    // The pad: each bar's chord, soft sines with slow swells.
    auto pad = [](double, double phase) { return std::sin(phase) + 0.2 * std::sin(2 * phase); };
    // The bass: a round pluck on beats 1 and 3.
    auto bass = [](double t, double phase) { return (std::sin(phase) + 0.35 * std::sin(2 * phase)) * std::exp(-3.0 * t); };
    // The melody: a marimba, a sine with a quickly fading fourth harmonic.
    auto marimba = [](double t, double phase) {
        return std::sin(phase) * std::exp(-4.0 * t) + 0.45 * std::sin(4 * phase) * std::exp(-14.0 * t);
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[bar % 4];
        const double start = bar * 4 * kBeat;
        for (double note : chord.notes) track.add(start, 4 * kBeat - 0.2, note, 0.045, 0.6, 0.5, pad);
        track.add(start, kBeat, chord.bass, 0.32, 0.01, 0.3, bass);
        track.add(start + 2 * kBeat, kBeat, chord.bass, 0.26, 0.01, 0.3, bass);
    }

    // Eight bars of melody, a note and its length in beats.
    struct Note {
        double frequency, beats;  // a frequency of 0 is a rest
    };
    // clang-format off

    const std::vector<Note> melody = {
        {A4, .5}, {C5, .5}, {F5, 1}, {E5, .5}, {C5, .5}, {A4, 1},    //
        {D5, .5}, {F5, .5}, {A5, 1}, {G5, .5}, {F5, .5}, {D5, 1},    //
        {F5, .5}, {D5, .5}, {Bb4, 1}, {C5, .5}, {D5, .5}, {F5, 1},   //
        {E5, 1}, {G5, .5}, {E5, .5}, {C5, 2},                        //
        {A4, .5}, {C5, .5}, {F5, 1}, {G5, .5}, {A5, .5}, {F5, 1},    //
        {F5, .5}, {E5, .5}, {D5, 1}, {A4, .5}, {D5, .5}, {F5, 1},    //
        {D5, .5}, {C5, .5}, {Bb4, 1}, {D5, .5}, {F5, .5}, {G5, 1},   //
        {E5, 1.5}, {D5, .5}, {C5, 1}, {0, 1},                        //
    };
    // clang-format on
    double at = 0;
    for (const Note& n : melody) {
        if (n.frequency > 0) track.add(at, n.beats * kBeat * 0.9, n.frequency, 0.22, 0.005, 0.35, marimba);
        at += n.beats * kBeat;
    }

    // A quiet shaker on the off-beats: short bursts of filtered noise.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-1, 1);
    for (int eighth = 0; eighth < kBars * 8; ++eighth) {
        if (eighth % 2 == 0) continue;
        double smooth = 0;
        track.add(eighth * kBeat / 2, 0.03, 1, eighth % 4 == 3 ? 0.05 : 0.03, 0.002, 0.05, [&](double t, double) {
            smooth = 0.6 * smooth + 0.4 * noise(rng);
            return smooth * std::exp(-40.0 * t);
        });
    }

    try {
        const std::filesystem::path out = argv[1];
        if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
        lg::tools::writeWav(out, track.mastered(), kRate);
    } catch (const std::exception& e) {
        std::cerr << "music_maker: " << e.what() << "\n";
        return 1;
    }
    std::cout << "music_maker: " << kLength << " s of music in " << argv[1] << "\n";
    return 0;
}
