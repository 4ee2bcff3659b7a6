#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lg {

// Replaces a file's bytes so that a process killed or a machine stopped at any moment leaves
// either the old file or the new one whole: the bytes go to "<file>.new", reach the disk, and
// that file is then moved over the old one (after a power cut the old one may come back). False
// (and why, in the system's words) when the bytes cannot be written.
bool replaceFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace lg
