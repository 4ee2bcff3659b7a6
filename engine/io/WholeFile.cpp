#include "engine/io/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lg {

namespace {

std::string failure(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

}  // namespace

WholeFileReplacement::WholeFileReplacement(std::filesystem::path file, std::string_view bytes)
    : file_(std::move(file)), fresh_(file_.string() + ".new") {
    fd_ = ::open(fresh_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = failure(fresh_ + " cannot be made");
        return;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = failure(fresh_ + " cannot be written");
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

WholeFileReplacement::~WholeFileReplacement() {
    if (fd_ < 0) return;
    ::close(fd_);
    std::remove(fresh_.c_str());
}

bool WholeFileReplacement::finish(std::string& error) {
    if (error_.empty() && ::fsync(fd_) != 0) error_ = failure(fresh_ + " cannot be written to the disk");
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!error_.empty()) {
        std::remove(fresh_.c_str());
        error = error_;
        return false;
    }
    // The move is not synced with its folder (one more wait on the disk at every write): a machine
    // that stops before the folder reaches the disk may keep the old file, still whole.
    if (std::rename(fresh_.c_str(), file_.c_str()) != 0) {
        error = failure(fresh_ + " cannot be moved to " + file_.string());
        return false;
    }
    return true;
}

bool replaceFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    return WholeFileReplacement(file, bytes).finish(error);
}

}  // namespace lg
