// Synthesises the game's ten sound effects as 16-bit mono WAV files:
//   sound_maker OUTPUT_FOLDER
// Short, distinct tones, so no recorded audio has to ship with the game.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "tools/WavFile.h"

namespace {

// Used both to step the waves in render and as the rate handed to writeWav; if the two differed,
// every sound would change pitch and length.
constexpr int kRate = 44100;

struct Note {
    double frequency;  // Hz; the start of a slide when slideTo is set
    double seconds;
    // Zero means no slide: render holds the pitch steady unless this is above zero.
    double slideTo = 0;
    bool square = false;
};

// Notes one after another, each with a quick attack and an exponential fade.
std::vector<float> render(const std::vector<Note>& notes, double decay, double volume) {
    std::vector<float> out;
    for (const Note& n : notes) {
        const int count = static_cast<int>(n.seconds * kRate);
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double f = n.slideTo > 0 ? n.frequency + (n.slideTo - n.frequency) * t / n.seconds : n.frequency;
            // The phase is summed sample by sample because the pitch can move. Taking sin(2 * pi *
            // f * t) with a sliding f would overshoot: Swap, from 600 to 900 Hz, would reach 1200
            // Hz by its end.
            phase += 2 * std::numbers::pi * f / kRate;
            // The added octave keeps the peak under 1.3, so at the loudest volume used, 0.5,
            // samples stay below 0.65 and cannot clip.
            double wave = std::sin(phase) + 0.3 * std::sin(2 * phase);
            if (n.square) wave = std::sin(phase) >= 0 ? 0.6 : -0.6;
            const double attack = std::min(1.0, t / 0.004);
            // The last 10 ms ramp down towards silence, as the first 4 ms ramp up, so notes join
            // without a click.
            const double release = std::min(1.0, (n.seconds - t) / 0.01);
            // The fade restarts with each note, since t does. A decay of 30 leaves about 12% of
            // the level after Select's 0.07 seconds.
            out.push_back(static_cast<float>(wave * attack * release * std::exp(-decay * t) * volume));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_maker OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5;
    const std::vector<std::pair<std::string, std::vector<float>>> sounds = {
        {"Select", render({{880, 0.07}}, 30, 0.5)},
        {"Swap", render({{600, 0.09, 900}}, 15, 0.45)},
        {"Clear", render({{C5, 0.06}, {E5, 0.06}, {G5, 0.09}}, 8, 0.5)},
        {"GameOver", render({{392, 0.22}, {330, 0.22}, {262, 0.4}}, 2.5, 0.5)},
        {"LevelComplete", render({{C5, 0.12}, {E5, 0.12}, {G5, 0.12}, {C6, 0.4}}, 2, 0.5)},
        {"Star01", render({{C6, 0.28}}, 9, 0.45)},
        {"Star02", render({{1318.5, 0.28}}, 9, 0.45)},
        {"Star03", render({{1568, 0.34}}, 8, 0.45)},
        {"WrongMatch", render({{160, 0.22, 120, true}}, 6, 0.35)},
        {"Button", render({{1200, 0.035}}, 40, 0.4)},
    };
    try {
        for (const auto& [name, samples] : sounds) lg::tools::writeWav(folder / (name + ".wav"), samples, kRate);
    } catch (const std::exception& e) {
        std::cerr << "sound_maker: " << e.what() << "\n";
        return 1;
    }
    std::cout << "sound_maker: " << sounds.size() << " sounds in " << folder.string() << "\n";
    return 0;
}
