/*
 * Runs the life of scene objects: creating, activating, re-parenting and destroying them, and
 * calling their components' hooks along the way. Each object owns its children and components, so
 * a move hands over a unique_ptr. Cached active flags are brought up to date for a whole subtree
 * first, and onEnable and onDisable follow. Destruction has two steps: marking stops the hooks but
 * keeps the memory, and collectDestroyed() later calls teardown() and frees. Changes to the tree
 * bump TreeChanges, and those that may alter the hook lists or their order mark HookRegistry
 * stale.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/HookGuard.h"
#include "platform/engine/HookRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TreeChanges.h"

namespace engine {

GameObject* GameObject::create(std::string name, GameObject* parent) {
    if (parent) return parent->scene().createObject(std::move(name), parent);
    return SceneManager::buildTarget()->createObject(std::move(name));
}

void GameObject::destroy(GameObject* obj) {
    if (obj) obj->markDestroyPending();
}

void GameObject::destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    // enabledCalled_ pairs each onEnable with one onDisable. It is cleared before the hook, so a
    // hook that destroys its own component again does not run onDisable twice.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guardHook(*c, "onDisable", [&] { c->onDisable(); });
    }
    c->destroyPending_ = true;
    Scheduler::forget(c);
    HookRegistry::markDestroyed();
    TreeChanges::bump();
    if (c->hooks_) HookRegistry::markStale();
}

namespace {
// Carries delayed destroys; lives in the persistent scene so it outlives scene loads.
class DelayedDestroyer : public Component {};
}  // namespace

void GameObject::destroyAfter(GameObject* obj, float seconds) {
    if (!obj) return;
    if (seconds <= 0) return destroy(obj);
    static Ref<GameObject> holder;
    if (!holder) {
        auto* g = SceneManager::persistentScene().createObject("DelayedDestroyer");
        g->addComponent<DelayedDestroyer>();
        holder = g;
    }
    // Holds a Ref and not a raw pointer: the object may be gone before the delay ends, and then
    // the call does nothing.
    Ref<GameObject> target(obj);
    holder->getComponent<DelayedDestroyer>()->invoke("destroy", seconds, [target] {
        if (target) destroy(target.get());
    });
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children go first, while this object's components still exist; the default member order
    // would free the components first.
    children_.clear();
    components_.clear();
}

void GameObject::setLayer(int l) {
    if (l < 0 || l > 31) {
        logWarn("engine", "layer {} of {} is outside 0-31; kept {}", l, name_, layer_);
        return;
    }
    layer_ = l;
}

void GameObject::refreshActiveInHierarchy(bool wholeSubtree) {
    // Reads the parent's cached flag, so parents must be refreshed before their children. An
    // active object under an inactive parent gets false.
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_ && !wholeSubtree) return;  // so are the children's
    TreeChanges::bump();
    if (now != activeInHierarchy_) HookRegistry::markStale();
    activeInHierarchy_ = now;
    for (auto& c : children_) c->refreshActiveInHierarchy(wholeSubtree);
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy_;
    active_ = on;
    // The whole subtree's flag is right before any hook runs, so a hook sees the new state.
    refreshActiveInHierarchy(false);
    // Under an inactive parent active_ changes but this flag does not, so no hook runs here.
    if (was != activeInHierarchy_) propagateActive(was);
}

void GameObject::wake(Component* c) {
    // Set before the hook, so an activation started inside awake() does not wake the component
    // again.
    c->awoken_ = true;
    HookRegistry::addPendingStart(c);
    guardHook(*c, "awake", [&] { c->awake(); });
}

void GameObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    // A hook earlier in the walk may have changed the state again or destroyed the object; then
    // there is nothing left to report here.
    if (now == wasActive || destroyPending_) return;
    if (BuildScope::open()) {
        // Awake/onEnable run when the build closes, for whatever is active then.
        if (now) BuildScope::track(this);
        if (!now) {
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    guardHook(*c, "onDisable", [&] { c->onDisable(); });
                }
            }
        }
    } else if (now) {
        activateComponents();
    } else {
        // By index, because a hook may add components and so invalidate iterators.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            Scheduler::stopRoutines(c, "");
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guardHook(*c, "onDisable", [&] { c->onDisable(); });
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        // A child switched off itself was inactive before and stays so, as does everything below
        // it.
        if (ch->active_) ch->propagateActive(wasActive);
    }
}

void GameObject::activateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy() || destroyPending_) return;  // a hook may deactivate us
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_)
            wake(c);
        else
            HookRegistry::addPendingStart(c);  // woke before, went inactive before its start
        // awake() may have disabled the component or deactivated the object, so these conditions
        // are read after it.
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
            c->enabledCalled_ = true;
            guardHook(*c, "onEnable", [&] { c->onEnable(); });
        }
    }
}

// Wakes the component before addComponent() returns if the object is active. On an inactive object
// nothing runs until activateComponents(), and in an open build scope awake waits for the scope to
// close.
void GameObject::attach(std::unique_ptr<Component> c, unsigned hooks) {
    c->owner_ = this;
    c->hooks_ = hooks;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    TreeChanges::bump();
    if (hooks) HookRegistry::markStale();
    if (BuildScope::open()) {
        BuildScope::track(this);
        return;
    }
    if (activeInHierarchy() && !destroyPending_) {
        wake(raw);
        if (raw->enabled_ && activeInHierarchy() && !raw->destroyPending_) {
            raw->enabledCalled_ = true;
            guardHook(*raw, "onEnable", [&] { raw->onEnable(); });
        }
    }
}

Component* GameObject::componentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName() == typeName && !c->destroyPending_) return c.get();
    return nullptr;
}

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[i].get();
}

GameObject* GameObject::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != first) continue;
        if (slash == std::string_view::npos) return c.get();
        // A match without the rest of the path does not end the search: with two children named A,
        // "A/B" goes on to the second when the first has no B.
        if (auto* g = c->findChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool GameObject::isDescendantOf(const GameObject* other) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == other) return true;
    return false;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

void GameObject::setParent(GameObject* np, bool stays) {
    if (np == parent_) return;
    // isDescendantOf() does not count the object itself, hence the separate test. A loop would
    // make the objects own each other and drop out of the scene.
    if (np == this || (np && np->isDescendantOf(this))) {
        logWarn("engine", "cannot parent {} under its own descendant", name_);
        return;
    }
    // World values are read while the old parent still applies; under a new one the same local
    // values would give others.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    // Sole owner of the object until it is adopted. releaseChild() and adoptChild() refresh flags
    // without running hooks, so in a move between two inactive parents the flag may flip and
    // return with no hook called.
    std::unique_ptr<GameObject> self =
        parent_ ? parent_->releaseChild(this) : scene_->releaseRoot(this);
    if (!self) return;
    if (np) {
        if (&np->scene() != scene_) setSceneRecursive(&np->scene());
        np->adoptChild(std::move(self));
    } else {
        parent_ = nullptr;
        scene_->adoptRoot(std::move(self));
    }
    if (stays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // Local scale is the world scale divided by the parent's: 6 under 2 gives 3. An axis where
        // the parent's scale is 0 keeps the world value instead of dividing by zero.
        glm::vec3 ps = np ? np->transform().lossyScale() : glm::vec3(1);
        transform_.setLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                                           ps.y != 0 ? scale.y / ps.y : scale.y,
                                           ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    // Comes last, so hooks see the new parent, scene and position.
    if (wasActive != activeInHierarchy()) propagateActive(wasActive);
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) {
        logWarn("engine", "{} is a root object; its sibling index stays", name_);
        return;
    }
    auto& list = parent_->children_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    HookRegistry::markStale();  // hooks run in scene order
    TreeChanges::bump();
    auto first = list.begin();
    // Rotating the range between both places shifts the others by one. With A B C D, moving A from
    // 0 to 2 gives B C A D; moving D from 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

std::unique_ptr<GameObject> GameObject::releaseChild(GameObject* c) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == c) {
            auto out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            out->refreshActiveInHierarchy(true);
            HookRegistry::markStale();
            TreeChanges::bump();
            return out;
        }
    }
    return nullptr;
}

void GameObject::adoptChild(std::unique_ptr<GameObject> c, int index) {
    c->parent_ = this;
    GameObject* raw = c.get();
    // A new, empty object changes no hook list; a moved subtree may change their order.
    TreeChanges::bump();
    if (!raw->components_.empty() || !raw->children_.empty()) HookRegistry::markStale();
    // The default of -1 appends, and so does an index at or past the end.
    if (index < 0 || index >= childCount())
        children_.push_back(std::move(c));
    else
        children_.insert(children_.begin() + index, std::move(c));
    raw->refreshActiveInHierarchy(true);
}

void GameObject::setSceneRecursive(Scene* s) {
    visit([s](GameObject& g) {
        g.scene_ = s;
        return true;
    });
}

// Leaves the subtree in place, so pointers to it stay usable until collectDestroyed() removes it.
// Components that already had onDisable are skipped by their enabledCalled_ flag.
void GameObject::markDestroyPending() {
    if (destroyPending_) return;
    HookRegistry::markDestroyed();
    HookRegistry::markStale();
    TreeChanges::bump();
    bool was = activeInHierarchy();
    // Hooks stop now; memory goes at the end of the frame.
    visit([was](GameObject& g) {
        for (auto& c : g.components_) {
            Scheduler::forget(c.get());
            if (was && c->enabledCalled_) {
                c->enabledCalled_ = false;
                guardHook(*c, "onDisable", [&] { c->onDisable(); });
            }
        }
        g.destroyPending_ = true;
        return true;
    });
}

void GameObject::teardown() {
    HookRegistry::markStale();
    TreeChanges::bump();
    // Two walks, so that the enabled components of the whole subtree get onDisable before the
    // first onDestroy runs.
    visit([](GameObject& g) {
        for (auto& c : g.components_) {
            Scheduler::forget(c.get());
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guardHook(*c, "onDisable", [&] { c->onDisable(); });
            }
        }
        return true;
    });
    visit([](GameObject& g) {
        for (auto& c : g.components_) {
            // A component that never woke gets no onDestroy. Clearing awoken_ afterwards keeps a
            // second teardown from repeating the hook.
            if (c->awoken_) guardHook(*c, "onDestroy", [&] { c->onDestroy(); });
            c->awoken_ = false;
            c->killToken();
        }
        g.destroyPending_ = true;
        g.killToken();
        return true;
    });
}

void GameObject::collectDestroyed() {
    removeDestroyedComponents();
    for (size_t i = 0; i < children_.size();) {
        if (children_[i]->destroyPending()) {
            // Taken out of the list before its hooks run, so they no longer find it among the
            // children; `g` frees it at the end of the block. The index stays, since the next
            // child has moved into this slot.
            auto g = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<long>(i));
            g->teardown();
            continue;
        }
        children_[i]->collectDestroyed();
        ++i;
    }
}

void GameObject::removeDestroyedComponents() {
    // Any onDisable already ran in destroy(); onDestroy runs here, just before the component is
    // freed.
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) {
        if (!c->destroyPending_) return false;
        if (c->awoken_) guardHook(*c, "onDestroy", [&] { c->onDestroy(); });
        c->killToken();
        return true;
    });
}

}  // namespace engine
