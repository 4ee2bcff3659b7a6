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

namespace {

// Mixes 8 bytes at a time; the bytes of a last, shorter piece are mixed with their count.
class Hasher {
public:
    void add(const char* bytes, std::size_t n) {
        size_ += n;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            h_ = mix(h_, word);
        }
        if (i < n) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, n - i);
            h_ = mix(h_, word ^ (static_cast<std::uint64_t>(n - i) << 56));
        }
    }
    [[nodiscard]] FileChecksum result() const { return {size_, mix(h_, size_)}; }

private:
    std::uint64_t h_ = kPrime1;
    std::uintmax_t size_ = 0;
};

}  // namespace

std::optional<FileChecksum> checksumOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Hasher hasher;
    // Whole buffers are a multiple of 8 bytes: only the last read can end in a shorter piece.
    std::array<char, 1 << 16> buffer{};
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        hasher.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return hasher.result();
}

FileChecksum checksumOfBytes(std::string_view bytes) {
    Hasher hasher;
    hasher.add(bytes.data(), bytes.size());
    return hasher.result();
}

}  // namespace lg
