#pragma once
// Remembers when a car last stopped touching each other object, so a contact that flickers
// (two bodies pressed together part and touch again within a physics step or two) counts as the
// contact it continues, not as a new hit. Without it, one long shove between two cars would be
// dozens of "rams" and wreck both in seconds.
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class ContactMemory {
  public:
    static constexpr double kSameContactSeconds = 0.35;
    // True when `other` left less than kSameContactSeconds before `now`.
    bool continues(engine::GameObject* other, double now) const;
    void ended(engine::GameObject* other, double now);

  private:
    struct Entry {
        engine::Ref<engine::GameObject> other;
        double at = 0;
    };
    std::vector<Entry> entries_;
};
