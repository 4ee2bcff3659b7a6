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

// The same in two steps, for a caller with other disk work between them: the bytes are handed to
// the system first (they reach the disk with whatever the system writes meanwhile, so the wait
// at the end is shorter), and only finish() waits for them and moves the file over the old one.
// Left unfinished, "<file>.new" is removed and the old file stays.
class WholeFileReplacement {
public:
    WholeFileReplacement(std::filesystem::path file, std::string_view bytes);
    ~WholeFileReplacement();
    WholeFileReplacement(const WholeFileReplacement&) = delete;
    WholeFileReplacement& operator=(const WholeFileReplacement&) = delete;

    // False (and why) when the bytes could not be written or moved in place.
    bool finish(std::string& error);

private:
    std::filesystem::path file_;
    std::string fresh_;
    int fd_ = -1;
    std::string error_;  // what went wrong while the bytes were written, if anything
};

}  // namespace lg
