/*
 * Remembers when each object was last left and which trigger was last accepted, so callers can
 * tell a repeat from a new event.
 */
#include "modes/derby/ContactMemory.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

bool ContactMemory::continues(engine::GameObject* other, double now) const {
    for (const Entry& e : entries_)
        if (e.other.get() == other) return now - e.at < kSameContactSeconds;
    return false;
}

void ContactMemory::ended(engine::GameObject* other, double now) {
    // Entries of destroyed objects are dropped here, which keeps the list from growing with them.
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.other; }),
        entries_.end());
    for (Entry& e : entries_)
        if (e.other.get() == other) {
            e.at = now;
            return;
        }
    entries_.push_back(Entry{engine::Ref<engine::GameObject>(other), now});
}

bool TriggerMemory::repeated(const engine::Collider& trigger) {
    double now = engine::Time::fixedTime();
    // A repeat does not renew at_: reports at 0, 0.02 and 0.06 s give new, repeat, new.
    if (last_.get() == &trigger && now - at_ < kSameReportSeconds) return true;
    last_ = &trigger;
    at_ = now;
    return false;
}
