#pragma once
// Writes 16-bit mono PCM WAV files, for the tools that synthesise the game's sounds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace lg::tools {

// Samples from -1 to 1 (louder ones are clipped). Throws std::runtime_error when it cannot write.
inline void writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32000));
        out.write(reinterpret_cast<const char*>(&v), 2);
    }
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace lg::tools
