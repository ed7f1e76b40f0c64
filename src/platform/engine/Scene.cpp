/*
 * Owns the root objects of one scene and takes them through creation, lookup, transfer and
 * teardown. A new object goes to its parent or to the end of roots_, and is also listed with the
 * build scope if one is open. A whole tree changes scene by releaseRoot() on the old one, then
 * adoptRoot() on the new one. Searches run on visit(), whose callback returns true to go on and
 * false to stop.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/HookRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TreeChanges.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    static uint64_t next = 1;
    serial_ = next++;
    TreeChanges::bump();
}

Scene::~Scene() {
    // Finds no roots left to tear down if unload() has already run.
    unload();
    HookRegistry::markStale();
    TreeChanges::bump();
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    auto g = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = g.get();
    TreeChanges::bump();
    if (parent)
        parent->adoptChild(std::move(g));
    else
        roots_.push_back(std::move(g));
    if (BuildScope::open()) BuildScope::track(raw);
    return raw;
}

GameObject* Scene::find(std::string_view name, bool includeInactive) const {
    GameObject* inactive = nullptr;
    GameObject* found = nullptr;
    visit([&](GameObject& g) {
        if (g.name() != name || g.destroyPending()) return true;
        if (g.activeInHierarchy()) {
            found = &g;
            return false;
        }
        // An inactive match is only remembered while the walk goes on: with an inactive "Door"
        // first and an active one third, the third is returned.
        if (!inactive) inactive = &g;
        return true;
    });
    if (found) return found;
    return includeInactive ? inactive : nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    visit([&](GameObject& g) {
        if (g.tag() == tag && g.activeInHierarchy() && !g.destroyPending()) found = &g;
        return !found;
    });
    return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    visit([&](GameObject& g) {
        if (g.tag() == tag && g.activeInHierarchy() && !g.destroyPending()) out.push_back(&g);
        return true;
    });
    return out;
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject* g) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == g) {
            // Moved out before the erase, which would otherwise destroy the object.
            auto out = std::move(*it);
            roots_.erase(it);
            HookRegistry::markStale();
            TreeChanges::bump();
            return out;
        }
    }
    return nullptr;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> g, int index) {
    if (&g->scene() != this) g->setSceneRecursive(this);
    HookRegistry::markStale();
    TreeChanges::bump();
    g->refreshActiveInHierarchy(true);
    // With 3 roots, index 1 inserts as the second, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(g));
    else
        roots_.insert(roots_.begin() + index, std::move(g));
}

void Scene::unload() {
    loaded_ = false;
    HookRegistry::markStale();
    TreeChanges::bump();
    // Tear down in reverse order so later objects (that may refer to earlier ones) go first.
    while (!roots_.empty()) {
        // Popped before its teardown, so roots_ no longer lists it meanwhile. A root added during
        // a teardown is caught by the same loop.
        auto g = std::move(roots_.back());
        roots_.pop_back();
        g->teardown();
    }
}

void Scene::collectDestroyed() {
    for (size_t i = 0; i < roots_.size();) {
        if (roots_[i]->destroyPending()) {
            auto g = std::move(roots_[i]);
            // i stays put, because the next root has moved into this slot.
            roots_.erase(roots_.begin() + static_cast<long>(i));
            g->teardown();
            continue;
        }
        roots_[i]->collectDestroyed();
        ++i;
    }
}

}  // namespace engine
