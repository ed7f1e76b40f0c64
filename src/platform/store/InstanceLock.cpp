/*
 * Holds an exclusive flock through one open descriptor: acquire() gives up any earlier lock, opens
 * the file and keeps the descriptor once the lock is taken, and release() or the destructor closes
 * it.
 */
#include "platform/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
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

bool InstanceLock::acquire(const std::string& path, std::string& error) {
    release();
    // No O_TRUNC and nothing written: the file only carries the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot create the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB makes a lock held elsewhere fail at once instead of blocking the start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int e = errno;
        ::close(fd);
        error = e == EWOULDBLOCK ? "another copy of the game is already running on this store"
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
