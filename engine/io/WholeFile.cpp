#include "engine/io/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lg {

namespace {

bool fail(std::string& error, const std::string& what) {
    error = what + " (" + std::strerror(errno) + ")";
    return false;
}

}  // namespace

bool replaceFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const std::string fresh = file.string() + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, fresh + " cannot be made");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(error, fresh + " cannot be written");
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        fail(error, fresh + " cannot be written to the disk");
        ::close(fd);
        return false;
    }
    ::close(fd);
    // The move is not synced with its folder (one more wait on the disk at every write): a machine
    // that stops before the folder reaches the disk may keep the old file, still whole.
    if (std::rename(fresh.c_str(), file.c_str()) != 0) return fail(error, fresh + " cannot be moved to " + file.string());
    return true;
}

}  // namespace lg
