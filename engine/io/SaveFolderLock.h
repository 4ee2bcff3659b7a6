#pragma once
#include <filesystem>
#include <string>

namespace lg {

// One running game per save folder: two games writing the same saved data would each overwrite
// the other's progress. The lock is a file in the folder, held while this object lives and let
// go by the system when the process ends, however it ends. A lock that cannot be taken at all
// (the lock file cannot be made or opened, or is not a file) is never taken as held: the game
// does not run on a folder it could share unknowingly.
class SaveFolderLock {
public:
    explicit SaveFolderLock(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // True when this game holds the folder.
    [[nodiscard]] bool held() const { return held_; }
    // Why the lock is not held when another game does not hold it (empty when one does, or when held).
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string error_;
};

}  // namespace lg
