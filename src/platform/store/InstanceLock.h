#pragma once
// One copy of the game per store, windowed or headless: the copy that plays holds an advisory
// lock on a file beside the store ("settings.db.lock") for as long as it runs. A second copy on
// the same store fails to take it and says so instead of playing on and racing the first for
// the progress.
// The lock goes with the process (even killed with -9), so a crash never leaves it stuck.
#include <string>

namespace engine {

class InstanceLock {
  public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // "<storePath>.lock".
    static std::string pathFor(const std::string& storePath);

    // Takes the lock at `path` (creating the file); false when another holder has it or the
    // file cannot be made or used, with why in `error` (a link, a folder or a device in its
    // place is named as such). The lock file is never removed: removing it would let a third
    // copy lock a new file while the first still holds the old one.
    bool acquire(const std::string& path, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }
    // Whether the last acquire() failed because another holder has the lock (then closing that
    // copy helps); false when it failed for something wrong with the file.
    bool busy() const { return busy_; }

  private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace engine
