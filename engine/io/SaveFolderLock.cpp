#include "engine/io/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lg {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    // A folder that cannot be made is the reason to name: the lock file's open would only say
    // that the folder is not there.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (std::error_code exists; ec && !std::filesystem::is_directory(folder, exists)) {
        error_ = folder.string() + " cannot be made (" + ec.message() + ")";
        return;
    }
    const std::filesystem::path file = folder / "lettergrove.lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file this game may not write (another user's, read-only) still locks when it can be read.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = file.string() + " cannot be made or opened (" + std::strerror(errno) + ")";
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = file.string() + " is not a file";
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
    } else if (errno != EWOULDBLOCK) {
        error_ = file.string() + " cannot be locked (" + std::strerror(errno) + ")";
    }
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace lg
