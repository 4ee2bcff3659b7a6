#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lg {

// Moves a damaged file out of the way as "<file>.damaged-<time>", with the companion files named
// by the suffixes ("-wal", say), so the damaged data is kept for a look but no longer used. Only
// the newest damaged copy of a file is kept: older ones are removed, so a file that keeps being
// damaged does not fill the disk. Returns the new name, or nothing (and why) when the file
// cannot be moved.
std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& file, const std::vector<std::string>& companions,
                                                  std::string& error);

}  // namespace lg
