#pragma once
#include <filesystem>

namespace lg {

// One running game per save folder: two games writing the same saved data would each overwrite
// the other's progress. The lock is a file in the folder, held while this object lives and let
// go by the system when the process ends, however it ends.
class SaveFolderLock {
public:
    explicit SaveFolderLock(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // False when another running game holds the folder.
    [[nodiscard]] bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace lg
