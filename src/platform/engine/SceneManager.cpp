/*
 * Keeps the registered and the loaded scenes in one State, made on first use. A load request only
 * fills State::pending; processPendingLoad() later unloads the old active scene, makes the new one
 * and runs its builder. Objects created during the build are listed by BuildScope, whose outermost
 * destructor wakes them. The searches walk loadedScenes(), so among equal matches the active scene
 * wins over the persistent one.
 */
#include "platform/engine/SceneManager.h"

#include <chrono>
#include <map>
#include <unordered_set>

#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

struct Entry {
    int index;
    std::string name;
    SceneManager::Builder builder;
};

struct Pending {
    // Points into State::registry and is no copy, so it holds only while that vector is left
    // unchanged.
    const Entry* entry;
    std::shared_ptr<AsyncLoad> async;
};

struct State {
    std::vector<Entry> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // Set only while a builder runs; buildTarget() falls back to the active scene when it is null.
    Scene* building = nullptr;
    std::optional<Pending> pending;
    int buildDepth = 0;
    std::vector<Ref<GameObject>> tracked;
    // The same objects as in tracked, so that track() can tell a repeat without a search.
    std::unordered_set<GameObject*> trackedSet;
};
State& st() {
    static State s;
    return s;
}

const Entry* lookup(std::string_view name) {
    for (auto& e : st().registry)
        if (e.name == name) return &e;
    return nullptr;
}
const Entry* lookup(int index) {
    for (auto& e : st().registry)
        if (e.index == index) return &e;
    return nullptr;
}

// Makes e the pending load, replacing an earlier one: of two requests before the next
// processPendingLoad(), only the second is loaded. A request for an unknown scene leaves the
// earlier one pending.
bool request(const Entry* e, std::string_view what, std::shared_ptr<AsyncLoad> async) {
    if (!e) {
        logWarn("scene", "scene {} is not in the build; staying in {}", what,
                st().active ? st().active->name() : std::string("no scene"));
        if (async) async->isDone = true;  // nothing will happen: don't leave a waiter hanging
        return false;
    }
    // The replaced load will not run, so its handle is marked done to release a waiter. Done
    // therefore does not prove that the scene was loaded.
    if (st().pending && st().pending->async && st().pending->async != async)
        st().pending->async->isDone = true;
    st().pending = Pending{e, std::move(async)};
    return true;
}

}  // namespace

void SceneManager::registerScene(int buildIndex, std::string name, Builder builder) {
    auto& reg = st().registry;
    // Either match is enough to drop an entry, which keeps both indices and names unique:
    // registering 2 "B" over 1 "B" and 2 "A" removes both.
    std::erase_if(reg, [&](const Entry& e) { return e.index == buildIndex || e.name == name; });
    reg.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::isRegistered(std::string_view name) {
    return lookup(name) != nullptr;
}
bool SceneManager::isRegistered(int buildIndex) {
    return lookup(buildIndex) != nullptr;
}
void SceneManager::clearRegistry() {
    st().registry.clear();
    // The pending load points at an entry that was just destroyed, so it has to go too.
    st().pending.reset();
}

bool SceneManager::loadScene(std::string_view name) {
    return request(lookup(name), name, {});
}
bool SceneManager::loadScene(int index) {
    return request(lookup(index), fmt::format("#{}", index), {});
}
std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto a = std::make_shared<AsyncLoad>();
    request(lookup(name), name, a);
    return a;
}
std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int index) {
    auto a = std::make_shared<AsyncLoad>();
    request(lookup(index), fmt::format("#{}", index), a);
    return a;
}
bool SceneManager::loadPending() {
    return st().pending.has_value();
}

// Never returns null: with nothing loaded, or after reset(), it makes an empty scene first.
Scene* SceneManager::activeScene() {
    if (!st().active) st().active = std::make_unique<Scene>("", -2);
    return st().active.get();
}

Scene& SceneManager::persistentScene() {
    if (!st().persistent) st().persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *st().persistent;
}

std::vector<Scene*> SceneManager::loadedScenes() {
    std::vector<Scene*> out{activeScene()};
    // Listed only if it already exists; a search does not create it.
    if (st().persistent) out.push_back(st().persistent.get());
    return out;
}

void SceneManager::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only roots can change scene, so marking a child moves its whole tree.
    GameObject* root = obj->root();
    Scene& p = persistentScene();
    if (&root->scene() == &p) return;
    auto owned = root->scene().releaseRoot(root);
    if (owned) p.adoptRoot(std::move(owned));
}

Scene* SceneManager::buildTarget() {
    return st().building ? st().building : activeScene();
}

GameObject* SceneManager::find(std::string_view name) {
    GameObject* inactive = nullptr;
    for (Scene* s : loadedScenes()) {
        if (auto* g = s->find(name, false)) return g;
        // Kept from the first scene that has one, but the search goes on: an active object in the
        // persistent scene beats an inactive one in the active scene.
        if (!inactive) inactive = s->find(name, true);
    }
    return inactive;
}

GameObject* SceneManager::findWithTag(std::string_view tag) {
    for (Scene* s : loadedScenes())
        if (auto* g = s->findWithTag(tag)) return g;
    return nullptr;
}

std::vector<GameObject*> SceneManager::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : loadedScenes())
        for (auto* g : s->findAllWithTag(tag)) out.push_back(g);
    return out;
}

GameObject* SceneManager::findPath(std::string_view path) {
    auto slash = path.find('/');
    // "A/B/C" finds "A" here and passes "B/C" to findChild(). Only this one "A" is tried, even if
    // another has the children. Without a slash, substr() takes the whole path.
    GameObject* g = find(path.substr(0, slash));
    if (!g || slash == std::string_view::npos) return g;
    return g->findChild(path.substr(slash + 1));
}

Component* SceneManager::findComponentByTypeName(std::string_view typeName) {
    Component* fallback = nullptr;
    Component* found = nullptr;
    for (Scene* s : loadedScenes()) {
        s->visit([&](GameObject& g) {
            if (g.destroyPending()) return true;
            if (auto* c = g.componentByTypeName(typeName)) {
                if (c->isActiveAndEnabled()) {
                    found = c;
                    return false;
                }
                // The first match that is not active and enabled, returned only if no scene has a
                // better one.
                if (!fallback) fallback = c;
            }
            return true;
        });
        if (found) return found;
    }
    return fallback;
}

void SceneManager::processPendingLoad() {
    auto& s = st();
    if (!s.pending) return;
    Pending p = *s.pending;
    if (p.async && !p.async->allowSceneActivation) {
        // The request stays pending, so each later call checks the flag again.
        p.async->progress = 0.9f;
        return;
    }
    // Cleared before the teardown and the build, so a load requested from inside either stays
    // pending for the next call instead of being wiped. The copy in p keeps the handle alive.
    s.pending.reset();
    if (s.active) {
        s.active->unload();
        s.active.reset();
    }
    s.active = std::make_unique<Scene>(p.entry->name, p.entry->index);
    logInfo("scene", "loaded {} (#{})", p.entry->name, p.entry->index);
    const auto built = std::chrono::steady_clock::now();
    {
        // Closes with this block, after building is null again. Unless an outer scope is open, the
        // objects wake there, before the load is reported done.
        BuildScope scope;
        s.building = s.active.get();
        p.entry->builder(*s.active);
        s.building = nullptr;
    }
    logDebug("scene", "{} built and awake in {:.1f} ms", p.entry->name,
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built)
                 .count());
    if (p.async) {
        p.async->progress = 1;
        p.async->isDone = true;
    }
}

// Registered scenes stay, so a new load can follow.
void SceneManager::reset() {
    auto& s = st();
    s.pending.reset();
    if (s.active) s.active->unload();
    s.active.reset();
    if (s.persistent) s.persistent->unload();
    s.persistent.reset();
}

BuildScope::BuildScope() {
    st().buildDepth++;
}

BuildScope::~BuildScope() {
    auto& s = st();
    // With two nested scopes, the inner one takes the depth from 2 to 1 and returns; the outer one
    // reaches 0 and wakes the objects of both.
    if (--s.buildDepth > 0) return;
    // Awake/onEnable for everything built, in creation order. Hooks may create more objects
    // (outside any scope now, so those wake at once).
    auto tracked = std::move(s.tracked);
    // The list was moved out first because hooks may open a new scope and track objects, which
    // must not alter the list being walked.
    s.tracked.clear();
    s.trackedSet.clear();
    for (auto& r : tracked)
        if (auto* g = r.get(); g && g->activeInHierarchy() && !g->destroyPending())
            g->activateComponents();
}

bool BuildScope::open() {
    return st().buildDepth > 0;
}

void BuildScope::track(GameObject* g) {
    if (st().trackedSet.insert(g).second) st().tracked.emplace_back(g);
}

}  // namespace engine
