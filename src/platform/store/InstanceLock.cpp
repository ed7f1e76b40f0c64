#include "platform/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

InstanceLock::~InstanceLock() {
    release();
}

std::string InstanceLock::pathFor(const std::string& storePath) {
    return storePath + ".lock";
}

namespace {

// What is in the way when the lock's name holds something other than a plain file; empty when
// it is a plain file.
std::string notALockFile(const std::string& path, mode_t mode) {
    if (S_ISLNK(mode)) return "the lock file " + path + " is a symbolic link; remove it";
    if (S_ISDIR(mode)) return "the lock file " + path + " is a folder, not a file; remove it";
    if (!S_ISREG(mode)) return "the lock file " + path + " is not a plain file; remove it";
    return {};
}

}  // namespace

bool InstanceLock::acquire(const std::string& path, std::string& error) {
    release();
    busy_ = false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (error = notALockFile(path, st.st_mode); !error.empty()) return false;
    } else if (errno != ENOENT) {
        error = "cannot look at the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    // No O_TRUNC and nothing written: the file only carries the lock. O_NONBLOCK: whatever took
    // the name since the look above, opening it must not wait.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int e = errno;
        if (::lstat(path.c_str(), &st) == 0 && !(error = notALockFile(path, st.st_mode)).empty())
            return false;
        error = "cannot create the lock file " + path + ": " + std::strerror(e);
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "the lock file " + path + " is not a plain file; remove it";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        busy_ = e == EWOULDBLOCK;
        error = busy_ ? "another copy of the game is already running on this store"
                      : "cannot lock " + path + ": " + std::strerror(e);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace engine
