/*
 * Holds the component lists that a frame's hook passes walk, the queue of components still to
 * start, and a flag that something was destroyed, all in one static State. Changes elsewhere set
 * the stale flag, and the tree is walked again only when componentsWith() is next asked for a
 * list. The start queue lives apart from those lists: each component's pendingStart_ flag mirrors
 * its place in the queue, so code that changes one must change the other.
 */
#include "platform/engine/HookRegistry.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

struct State {
    bool stale = true;
    std::vector<Scene*> scenes;  // the scenes the lists were built from, in order
    std::vector<Component*> fixedUpdate, update, lateUpdate;
    std::vector<Component*> pendingStarts;
    bool destroyed = false;
    int64_t rebuilds = 0;
};
State& st() {
    static State s;
    return s;
}

// Depth-first over the active part of the tree: an inactive object's subtree is inactive too.
template <class F>
void visitActive(GameObject& g, F& f) {
    if (!g.activeInHierarchy()) return;
    f(g);
    const auto& kids = g.children();
    for (size_t i = 0; i < kids.size(); ++i) visitActive(*kids[i], f);
}

template <class F>
void visitLoaded(F&& f) {
    for (Scene* s : SceneManager::loadedScenes()) {
        if (!s) continue;
        const auto& roots = s->roots();
        for (size_t i = 0; i < roots.size(); ++i) visitActive(*roots[i], f);
    }
}

void rebuild() {
    State& s = st();
    s.fixedUpdate.clear();
    s.update.clear();
    s.lateUpdate.clear();
    // Kept so that componentsWith() notices a change in the loaded scenes, or in their order, even
    // when nothing called markStale().
    s.scenes = SceneManager::loadedScenes();
    visitLoaded([&](GameObject& g) {
        // An object waiting for destruction gets no hooks (a child moved under it still does).
        if (g.destroyPending()) return;
        for (auto& c : g.components()) {
            unsigned f = c->hookFlags();
            if (!f || !c->enabled() || c->destroyPending()) continue;
            // The flags are bits, so a component with both update and lateUpdate hooks lands in
            // two lists.
            if (f & kHookFixedUpdate) s.fixedUpdate.push_back(c.get());
            if (f & kHookUpdate) s.update.push_back(c.get());
            if (f & kHookLateUpdate) s.lateUpdate.push_back(c.get());
        }
    });
    s.stale = false;
    ++s.rebuilds;
}

bool due(const Component* c) {
    return !c->started() && c->awoken() && c->isActiveAndEnabled();
}

}  // namespace

void HookRegistry::markStale() {
    st().stale = true;
}

const std::vector<Component*>& HookRegistry::componentsWith(unsigned flag) {
    State& s = st();
    if (s.stale || s.scenes != SceneManager::loadedScenes()) rebuild();
    // Any value other than these two gets the update list, so pass a single flag and not a
    // combination.
    if (flag == kHookFixedUpdate) return s.fixedUpdate;
    if (flag == kHookLateUpdate) return s.lateUpdate;
    return s.update;
}

void HookRegistry::addPendingStart(Component* c) {
    // The flag makes a repeated add do nothing, so a component is queued at most once.
    if (c->pendingStart_ || c->started()) return;
    c->pendingStart_ = true;
    st().pendingStarts.push_back(c);
}

void HookRegistry::forgetPendingStart(Component* c) {
    if (!c->pendingStart_) return;
    c->pendingStart_ = false;
    auto& v = st().pendingStarts;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

std::vector<Component*> HookRegistry::dueStarts() {
    State& s = st();
    std::vector<Component*> out;
    if (s.pendingStarts.empty()) return out;
    // Started, destroyed, disabled and deactivated ones leave: enabling or activating them again
    // puts them back.
    std::erase_if(s.pendingStarts, [](Component* c) {
        // The flag has to be cleared along with the entry, or addPendingStart() would ignore the
        // component when it comes back.
        if (c->started() || c->destroyPending() || !c->isActiveAndEnabled()) {
            c->pendingStart_ = false;
            return true;
        }
        return false;
    });
    // Components that have not woken yet stay queued but are not counted.
    size_t dueCount = 0;
    for (Component* c : s.pendingStarts)
        if (due(c)) ++dueCount;
    if (dueCount == 0) return out;
    out.reserve(dueCount);
    // A single component has no order to settle, so the tree walk is skipped. Entries returned
    // here stay queued until a later call finds them started.
    if (dueCount == 1) {
        for (Component* c : s.pendingStarts)
            if (due(c)) out.push_back(c);
        return out;
    }
    // Several at once (a scene or a template was built): start them in scene order.
    visitLoaded([&](GameObject& g) {
        if (g.destroyPending()) return;
        for (auto& c : g.components())
            if (c->pendingStart_ && due(c.get())) out.push_back(c.get());
    });
    return out;
}

void HookRegistry::markDestroyed() {
    st().destroyed = true;
}

bool HookRegistry::takeDestroyed() {
    // Reads and clears in one step: several marks before this call still give a single true.
    return std::exchange(st().destroyed, false);
}

int64_t HookRegistry::rebuilds() {
    return st().rebuilds;
}

void HookRegistry::reset() {
    State& s = st();
    // Done while the queue still names its components; a flag left set would keep them from being
    // queued again.
    for (Component* c : s.pendingStarts) c->pendingStart_ = false;
    s.pendingStarts.clear();
    s.fixedUpdate.clear();
    s.update.clear();
    s.lateUpdate.clear();
    s.scenes.clear();
    s.stale = true;
    s.destroyed = true;
}

}  // namespace engine
