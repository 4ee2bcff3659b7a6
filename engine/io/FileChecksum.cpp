#include "engine/io/FileChecksum.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace lg {

namespace {

// A multiply-rotate hash over 8 bytes at a time: a few hundred microseconds for a dictionary of a
// few megabytes, and any changed byte changes the result.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL, kPrime2 = 0xC2B2AE3D27D4EB4FULL;

std::uint64_t rotate(std::uint64_t v, int bits) { return (v << bits) | (v >> (64 - bits)); }

std::uint64_t mix(std::uint64_t h, std::uint64_t word) { return rotate(h ^ (word * kPrime2), 31) * kPrime1; }

// Mixes n bytes in, 8 at a time; a shorter last piece is marked with its length (only the last
// piece of a file may be shorter).
std::uint64_t mixBytes(std::uint64_t h, const char* bytes, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        h = mix(h, word);
    }
    if (i < n) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, n - i);
        h = mix(h, word ^ (static_cast<std::uint64_t>(n - i) << 56));
    }
    return h;
}

}  // namespace

std::string FileChecksum::text() const {
    char line[64];
    std::snprintf(line, sizeof line, "%ju %016" PRIx64, size, hash);
    return line;
}

std::optional<FileChecksum> FileChecksum::parse(const std::string& text) {
    FileChecksum c;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%ju %" SCNx64 " %c", &c.size, &c.hash, &rest) != 2) return std::nullopt;
    return c;
}

std::optional<FileChecksum> checksumOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::uintmax_t size = 0;
    std::uint64_t h = kPrime1;
    std::array<char, 1 << 16> buffer{};
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        h = mixBytes(h, buffer.data(), n);
        size += n;
    }
    if (in.bad()) return std::nullopt;
    return FileChecksum{size, mix(h, size)};
}

FileChecksum checksumOfBytes(std::string_view bytes) {
    return FileChecksum{bytes.size(), mix(mixBytes(kPrime1, bytes.data(), bytes.size()), bytes.size())};
}

}  // namespace lg
