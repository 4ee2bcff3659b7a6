#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lg {

// What a file held when it was written, to tell later whether any byte of it changed: its size
// and a 64-bit hash of every byte. Not a defence against someone forging a file, only against
// damage (a bad sector, a stray write, a copy cut short).
struct FileChecksum {
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
    friend bool operator==(const FileChecksum&, const FileChecksum&) = default;

    // One line of text, "SIZE HASH" with the hash in hexadecimal; nothing when the text is not one.
    [[nodiscard]] std::string text() const;
    [[nodiscard]] static std::optional<FileChecksum> parse(const std::string& text);
};

// The file's checksum; nothing when it cannot be read to its end.
std::optional<FileChecksum> checksumOf(const std::filesystem::path& file);
// The checksum of bytes in memory: the same as of a file holding them.
FileChecksum checksumOfBytes(std::string_view bytes);

}  // namespace lg
