#pragma once
// Remembers when a car last stopped touching each other object, so a contact that flickers
// (two bodies pressed together part and touch again within a physics step or two) counts as the
// contact it continues, not as a new hit. Without it, one long shove between two cars would be
// dozens of "rams" and wreck both in seconds.
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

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

// Drops a trigger report that repeats the one just handled: the physics can report one car
// entering one volume twice in a step, which would take a pickup twice or spend two chances on
// one fall.
class TriggerMemory {
  public:
    static constexpr double kSameReportSeconds = 0.05;
    // True when `trigger` was reported less than kSameReportSeconds ago; remembers it otherwise.
    bool repeated(const engine::Collider& trigger);

  private:
    engine::Ref<const engine::Collider> last_;
    double at_ = -1;
};
