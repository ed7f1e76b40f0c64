/*
 * Walks the group's children recursively; an inactive child is skipped together with everything
 * below it, and a null group gives an empty list.
 */
#include "modes/common/PathPoints.h"

#include "platform/engine/GameObject.h"

namespace {
void collect(engine::GameObject& g, std::vector<engine::Transform*>& out) {
    for (auto& c : g.children()) {
        if (!c->activeSelf()) continue;
        out.push_back(&c->transform());
        collect(*c, out);
    }
}
}  // namespace

std::vector<engine::Transform*> activePathPoints(engine::Transform* group) {
    std::vector<engine::Transform*> out;
    if (group) collect(group->gameObject(), out);
    return out;
}
