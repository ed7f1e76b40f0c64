#pragma once
// A count of the changes that can move or reshape what the UI lays out: objects created,
// destroyed, activated, deactivated, re-parented or re-ordered, components added, enabled,
// disabled or destroyed, scenes loaded and unloaded, and the transforms of objects the last UI
// layout read. The UI keeps its layout while the count stands still.
#include <cstdint>

namespace engine {

class TreeChanges {
  public:
    static void bump() { ++count_; }
    static uint64_t count() { return count_; }

  private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
