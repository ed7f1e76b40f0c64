#include "platform/engine/EngineLoop.h"

#include <chrono>
#include <map>
#include <vector>

#include "platform/engine/FrameStats.h"
#include "platform/engine/HookGuard.h"
#include "platform/engine/HookRegistry.h"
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

// Components due for a call, collected before any runs so that objects made by a hook wait for
// the next pass. Walks the whole active tree: only for the rare calls (pause, quit).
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
    auto due = HookRegistry::dueStarts();
    for (Component* c : due) {
        if (c->started() || !c->isActiveAndEnabled()) continue;
        c->markStarted();
        guardHook(*c, "start", [c] { c->start(); });
    }
}

// The list is the one built before the pass: what a hook adds or enables waits for the next
// pass, what it disables or deactivates is skipped.
void runHook(unsigned flag, const char* name, void (Component::*hook)()) {
    const std::vector<Component*>& due = HookRegistry::componentsWith(flag);
    for (size_t i = 0, n = due.size(); i < n; ++i) {
        Component* c = due[i];
        if (c->started() && c->isActiveAndEnabled())
            guardHook(*c, name, [c, hook] { (c->*hook)(); });
    }
}
}  // namespace

namespace {
// Charges the time since the last mark to a phase of the frame statistics.
class PhaseClock {
  public:
    PhaseClock() : last_(std::chrono::steady_clock::now()) {}
    void mark(FrameStats::Phase phase) {
        auto now = std::chrono::steady_clock::now();
        FrameStats::add(phase, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    void skip() { last_ = std::chrono::steady_clock::now(); }

  private:
    std::chrono::steady_clock::time_point last_;
};
}  // namespace

void EngineLoop::frame(double realDelta) {
    FrameStats::beginFrame();
    PhaseClock clock;
    MainThread::drain();
    Time::beginFrame(realDelta);
    runSystems(Phase::Input);
    clock.mark(FrameStats::Phase::Input);
    runStarts();
    int steps = Time::takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Time::beginFixedStep();
        runHook(kHookFixedUpdate, "fixedUpdate", &Component::fixedUpdate);
        runSystems(Phase::PhysicsStep);
        Time::endFixedStep();
    }
    clock.mark(FrameStats::Phase::FixedSteps);
    runStarts();
    runHook(kHookUpdate, "update", &Component::update);
    Scheduler::runRoutines();
    Scheduler::runInvokes();
    runHook(kHookLateUpdate, "lateUpdate", &Component::lateUpdate);
    runSystems(Phase::Late);
    clock.mark(FrameStats::Phase::Update);
    // The render systems charge their own phases (submit, GPU, present).
    runSystems(Phase::Render);
    clock.skip();
    if (HookRegistry::takeDestroyed())
        for (Scene* s : SceneManager::loadedScenes()) s->collectDestroyed();
    SceneManager::processPendingLoad();
    runSystems(Phase::EndOfFrame);
    clock.mark(FrameStats::Phase::Update);
    FrameStats::endFrame();
}

void EngineLoop::applicationPause(bool paused) {
    auto all = collect([](Component& c) { return c.isActiveAndEnabled() && c.awoken(); });
    for (Component* c : all)
        guardHook(*c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
}

void EngineLoop::applicationQuit() {
    auto all = collect([](Component& c) { return c.isActiveAndEnabled() && c.awoken(); });
    for (Component* c : all) guardHook(*c, "onApplicationQuit", [c] { c->onApplicationQuit(); });
}

void EngineLoop::reset() {
    SceneManager::reset();
    Scheduler::reset();
    Time::reset();
    HookRegistry::reset();
}

}  // namespace engine
