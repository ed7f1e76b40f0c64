#include "platform/engine/EngineLoop.h"

#include <map>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct System {
    EngineLoop::Phase phase;
    std::function<void()> fn;
};
std::map<int, System>& systems() {
    static std::map<int, System> s;
    return s;
}
int g_nextSystem = 1;

void runSystems(EngineLoop::Phase phase) {
    std::vector<std::function<void()>> run;
    for (auto& [id, s] : systems())
        if (s.phase == phase) run.push_back(s.fn);
    for (auto& f : run) f();
}

// Components due for a hook, collected before any runs so that objects made by a hook wait for
// the next pass.
template <class Pred>
std::vector<Component*> collect(Pred pred) {
    std::vector<Component*> out;
    for (Scene* s : SceneManager::loadedScenes())
        s->visit([&](GameObject& g) {
            if (!g.activeInHierarchy() || g.destroyPending()) return true;
            for (auto& c : g.components())
                if (pred(*c)) out.push_back(c.get());
            return true;
        });
    return out;
}

}  // namespace

int EngineLoop::addSystem(Phase phase, std::function<void()> fn) {
    int id = g_nextSystem++;
    systems()[id] = System{phase, std::move(fn)};
    return id;
}

void EngineLoop::removeSystem(int id) {
    systems().erase(id);
}

namespace {
void runStarts() {
    auto due =
        collect([](Component& c) { return !c.started() && c.awoken() && c.isActiveAndEnabled(); });
    for (Component* c : due) {
        if (c->started() || !c->isActiveAndEnabled()) continue;
        c->markStarted();
        c->start();
    }
}

void runHook(unsigned flag, void (Component::*hook)()) {
    auto due = collect([flag](Component& c) {
        return (c.hookFlags() & flag) && c.started() && c.isActiveAndEnabled();
    });
    for (Component* c : due)
        if (c->isActiveAndEnabled()) (c->*hook)();
}
}  // namespace

void EngineLoop::frame(double realDelta) {
    MainThread::drain();
    Time::beginFrame(realDelta);
    runSystems(Phase::Input);
    runStarts();
    int steps = Time::takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Time::beginFixedStep();
        runHook(kHookFixedUpdate, &Component::fixedUpdate);
        runSystems(Phase::PhysicsStep);
        Time::endFixedStep();
    }
    runStarts();
    runHook(kHookUpdate, &Component::update);
    Scheduler::runRoutines();
    Scheduler::runInvokes();
    runHook(kHookLateUpdate, &Component::lateUpdate);
    runSystems(Phase::Late);
    runSystems(Phase::Render);
    for (Scene* s : SceneManager::loadedScenes()) s->collectDestroyed();
    SceneManager::processPendingLoad();
    runSystems(Phase::EndOfFrame);
}

void EngineLoop::applicationPause(bool paused) {
    auto all = collect([](Component& c) { return c.isActiveAndEnabled() && c.awoken(); });
    for (Component* c : all) c->onApplicationPause(paused);
}

void EngineLoop::applicationQuit() {
    auto all = collect([](Component& c) { return c.isActiveAndEnabled() && c.awoken(); });
    for (Component* c : all) c->onApplicationQuit();
}

void EngineLoop::reset() {
    SceneManager::reset();
    Scheduler::reset();
    Time::reset();
}

}  // namespace engine
