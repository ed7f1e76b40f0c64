/*
 * Resumes routines and fires delayed or repeating calls on behalf of components. Entries sit in
 * two process-wide vectors; stopping, cancelling and forgetting first mark them, and the erase
 * waits until no routine is being resumed or, for calls, until runInvokes ends. Each entry pairs a
 * raw owner pointer with a weak life token, which tells whether that pointer may still be used.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HookGuard.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct RoutineEntry {
    Component* owner;
    std::weak_ptr<char> token;
    std::string name;
    Routine routine;
    bool stopped = false;
};

struct InvokeEntry {
    Component* owner;
    std::weak_ptr<char> token;
    std::string name;
    double fireAt;
    double every;  // 0 = once
    std::function<void()> fn;
    bool cancelled = false;
};

struct State {
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<InvokeEntry>> invokes;
    int depth = 0;  // > 0 while routines are being resumed: frames are not destroyed then
};
State& st() {
    static State s;
    return s;
}

// The token test must come before the owner is dereferenced. An inactive object also counts as not
// alive, so a sweep drops its routines for good rather than pausing them.
bool alive(const RoutineEntry& e) {
    return !e.stopped && !e.token.expired() && !e.routine.done() &&
           e.owner->gameObject().activeInHierarchy() && !e.owner->gameObject().destroyPending();
}

void sweepRoutines() {
    // A routine may stop itself or others while it runs, and erasing then could destroy the frame
    // being executed. The sweep at the end of runRoutines picks such entries up.
    if (st().depth > 0) return;
    std::erase_if(st().routines, [](const auto& e) { return !alive(*e); });
}

}  // namespace

void Scheduler::startRoutine(Component* owner, std::string name, Routine r) {
    if (!r.valid()) return;
    auto e = std::make_unique<RoutineEntry>(
        RoutineEntry{owner, owner->lifeToken(), std::move(name), std::move(r)});
    RoutineEntry* raw = e.get();
    // Stored before its first step, so a stop from inside that step finds it. raw stays valid if
    // the vector grows, because the entries are held by unique_ptr.
    st().routines.push_back(std::move(e));
    // Run to the first wait at once.
    st().depth++;
    if (!guardNamed(*owner, "routine", raw->name, [raw] { raw->routine.step(); }))
        raw->stopped = true;
    st().depth--;
}

void Scheduler::stopRoutines(const Component* owner, std::string_view name) {
    for (auto& e : st().routines)
        if (e->owner == owner && (name.empty() || e->name == name)) e->stopped = true;
    sweepRoutines();
}

bool Scheduler::isRunning(const Component* owner, std::string_view name) {
    for (auto& e : st().routines)
        if (e->owner == owner && e->name == name && alive(*e)) return true;
    return false;
}

void Scheduler::invoke(Component* owner, std::string name, double delay, double every,
                       std::function<void()> fn) {
    st().invokes.push_back(std::make_unique<InvokeEntry>(InvokeEntry{
        owner, owner->lifeToken(), std::move(name), Time::time() + delay, every, std::move(fn)}));
}

void Scheduler::cancelInvokes(const Component* owner, std::string_view name) {
    // Only marks the entries, so a scheduled call can cancel itself or others while runInvokes is
    // walking the vector.
    for (auto& e : st().invokes)
        if (e->owner == owner && (name.empty() || e->name == name)) e->cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) {
    for (auto& e : st().invokes)
        if (e->owner == owner && e->name == name && !e->cancelled && !e->token.expired())
            return true;
    return false;
}

void Scheduler::runRoutines() {
    auto& s = st();
    s.depth++;
    size_t n = s.routines.size();  // routines started during this pass wait for the next one
    for (size_t i = 0; i < n && i < s.routines.size(); ++i) {
        RoutineEntry* e = s.routines[i].get();
        if (!alive(*e)) continue;
        if (!guardNamed(*e->owner, "routine", e->name, [e] { e->routine.step(); }))
            e->stopped = true;
    }
    s.depth--;
    sweepRoutines();
}

void Scheduler::runInvokes() {
    auto& s = st();
    constexpr double eps = 1e-6;
    size_t n = s.invokes.size();
    for (size_t i = 0; i < n && i < s.invokes.size(); ++i) {
        InvokeEntry* e = s.invokes[i].get();
        // There is no activity test here: unlike routines, calls still fire while the object is
        // inactive.
        if (e->cancelled || e->token.expired()) continue;
        if (Time::time() + eps < e->fireAt) continue;
        // Updated before the call, so a cancel made inside it is not undone. Stepping from the due
        // time avoids drift: due at 1.0, every 0.1 and first seen at 1.25, it fires now and moves
        // to 1.1, so the next pass fires it again.
        if (e->every > 0)
            e->fireAt += e->every;
        else
            e->cancelled = true;
        auto fn = e->fn;  // the call may cancel or add invokes
        Component* owner = e->owner;
        if (!guardNamed(*owner, "scheduled call", e->name, fn)) e->cancelled = true;
    }
    std::erase_if(s.invokes, [](const auto& e) { return e->cancelled || e->token.expired(); });
}

void Scheduler::forget(const Component* owner) {
    for (auto& e : st().routines)
        if (e->owner == owner) e->stopped = true;
    for (auto& e : st().invokes)
        if (e->owner == owner) e->cancelled = true;
    sweepRoutines();
}

void Scheduler::reset() {
    st().routines.clear();
    st().invokes.clear();
}

size_t Scheduler::routineCount() {
    size_t n = 0;
    // Dead entries can linger until a sweep, so the vector's size would count too many.
    for (auto& e : st().routines)
        if (alive(*e)) ++n;
    return n;
}

}  // namespace engine
