#pragma once
// Work handed to the game's main thread from other threads (native-service callbacks, loaders).
// post() is thread-safe; the frame loop runs everything posted so far at the start of each frame,
// in posting order, before input is read.
#include <functional>

namespace engine {

class MainThread {
  public:
    static void post(std::function<void()> fn);
    // Runs what was posted; called by the frame loop (and by tests). Returns how many ran.
    static int drain();
    // True on the thread that first called drain() (or any thread before that happened).
    static bool isMainThread();
};

}  // namespace engine
