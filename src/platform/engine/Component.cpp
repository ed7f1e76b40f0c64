/*
 * Runs the parts of a component's life that it controls itself: switching on and off, shutting
 * down after a throw, and passing routines and timed calls to the Scheduler under its own pointer.
 * Whatever changes which hooks are due bumps TreeChanges and, for a component with per-frame
 * hooks, marks the HookRegistry lists stale. Operations and fields are two tables looked up by
 * name, filled by the component and read by scripts or buttons.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/HookGuard.h"
#include "platform/engine/HookRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TreeChanges.h"

namespace engine {

Component::~Component() {
    // The scheduler and the pending-start list refer to components by raw pointer, so both must
    // drop this one before its memory goes.
    Scheduler::forget(this);
    HookRegistry::forgetPendingStart(this);
    TreeChanges::bump();
    if (hooks_) HookRegistry::markStale();
}

void hookFailed(Component& c, std::string_view hook, std::string_view what) noexcept {
    if (c.failed_) return;
    // Set before setEnabled(false) below, which then calls onDisable directly instead of through
    // guardHook, and set for good: setEnabled(true) is refused from here on.
    c.failed_ = true;
    // Formatting or logging may itself throw, and an exception leaving this noexcept function
    // would end the process.
    try {
        const std::string& object = c.owner_ ? c.owner_->name() : std::string();
        logError("engine", "{}.{} on object \"{}\" threw: {}; {} is disabled", c.typeName(), hook,
                 object, what, c.typeName());
    } catch (...) {
    }
    Scheduler::forget(&c);
    // Its onDisable still runs (it may let go of what it holds); a second failure is not logged.
    try {
        c.setEnabled(false);
    } catch (...) {
        // Whichever step threw, the component ends up off with no onDisable still owed.
        c.enabled_ = false;
        c.enabledCalled_ = false;
    }
    HookRegistry::markStale();
    TreeChanges::bump();
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    if (on && failed_) return;  // switched off for good
    enabled_ = on;
    TreeChanges::bump();
    if (hooks_) HookRegistry::markStale();
    // Queued even while the object is inactive; EngineLoop checks again before it calls start and
    // skips a component that already started.
    if (on && awoken_) HookRegistry::addPendingStart(this);
    // Before awake, or on an inactive object, only the flag changes and no hook runs.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on && !enabledCalled_) {
        // Flipped before the hook runs, so an onEnable that calls setEnabled(false) still gets its
        // matching onDisable, nested inside it.
        enabledCalled_ = true;
        guardHook(*this, "onEnable", [&] { onEnable(); });
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        if (failed_)
            onDisable();  // the boundary catches what this throws
        else
            guardHook(*this, "onDisable", [&] { onDisable(); });
    }
}

void Component::startRoutine(std::string name, Routine routine) {
    // Only the object's state counts: a disabled component on an active object can still start a
    // routine. A refused routine is dropped, not kept for later.
    if (!owner_ || !owner_->activeInHierarchy()) {
        logWarn("engine", "routine {} not started: object {} is inactive", name,
                owner_ ? owner_->name() : "?");
        return;
    }
    Scheduler::startRoutine(this, std::move(name), std::move(routine));
}
void Component::stopRoutine(std::string_view name) {
    // The Scheduler takes an empty name to mean all routines, as stopAllRoutines() uses it, so an
    // empty name is ignored here rather than stopping everything.
    if (!name.empty()) Scheduler::stopRoutines(this, name);
}
void Component::stopAllRoutines() {
    Scheduler::stopRoutines(this, "");
}
bool Component::isRoutineRunning(std::string_view name) const {
    return Scheduler::isRunning(this, name);
}

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
    Scheduler::invoke(this, std::move(name), delay, 0, std::move(fn));
}
void Component::invokeRepeating(std::string name, float delay, float every,
                                std::function<void()> fn) {
    // A period of 0 is how invoke() asks for a single call, so a zero or negative `every` becomes
    // 0.02 seconds to keep the call repeating.
    Scheduler::invoke(this, std::move(name), delay, every > 0 ? every : 0.02, std::move(fn));
}
void Component::cancelInvoke(std::string_view name) {
    if (!name.empty()) Scheduler::cancelInvokes(this, name);
}
void Component::cancelInvoke() {
    Scheduler::cancelInvokes(this, "");
}
bool Component::isInvoking(std::string_view name) const {
    return Scheduler::isInvoking(this, name);
}

void Component::registerOperation(std::string name, Operation op) {
    // Registering a name again replaces the earlier operation.
    ops_[std::move(name)] = std::move(op);
}
void Component::addOp(std::string name, std::function<void()> f) {
    registerOperation(std::move(name), {Operation::Arg::None, [f](const Value&) { f(); }});
}
void Component::addOp(std::string name, std::function<void(int)> f) {
    // std::get throws when the value holds another type. callOperation() converts the argument
    // first; code that takes an Operation from findOperation() must pass the matching kind itself.
    registerOperation(std::move(name),
                      {Operation::Arg::Int, [f](const Value& v) { f(std::get<int>(v)); }});
}
void Component::addOp(std::string name, std::function<void(float)> f) {
    registerOperation(std::move(name),
                      {Operation::Arg::Float, [f](const Value& v) { f(std::get<float>(v)); }});
}
void Component::addOp(std::string name, std::function<void(const std::string&)> f) {
    registerOperation(std::move(name), {Operation::Arg::String,
                                        [f](const Value& v) { f(std::get<std::string>(v)); }});
}
void Component::addOp(std::string name, std::function<void(GameObject*)> f) {
    registerOperation(std::move(name), {Operation::Arg::Object,
                                        [f](const Value& v) { f(std::get<GameObject*>(v)); }});
}

const Operation* Component::findOperation(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}

bool Component::callOperation(std::string_view name, const Value& arg, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const Operation* op = findOperation(name);
    if (!op) return fail(fmt::format("{} has no operation {}", typeName(), name));
    auto num = asNumber(arg);
    switch (op->arg) {
        case Operation::Arg::None:
            // An operation without a parameter accepts whatever argument came and ignores it.
            op->call(std::monostate{});
            return true;
        case Operation::Arg::Int:
            if (!num) return fail(fmt::format("{} takes a whole number", name));
            // The cast drops the fraction: 2.9 is passed as 2, and -2.9 as -2.
            op->call(static_cast<int>(*num));
            return true;
        case Operation::Arg::Float:
            if (!num) return fail(fmt::format("{} takes a number", name));
            op->call(static_cast<float>(*num));
            return true;
        case Operation::Arg::String:
            if (auto* s = std::get_if<std::string>(&arg)) {
                op->call(*s);
                return true;
            }
            return fail(fmt::format("{} takes a text", name));
        case Operation::Arg::Object:
            if (std::holds_alternative<GameObject*>(arg)) {
                op->call(arg);
                return true;
            }
            if (std::holds_alternative<std::monostate>(arg)) {
                // An empty value counts as no object, so operations of this kind must be ready for
                // a null pointer.
                op->call(static_cast<GameObject*>(nullptr));
                return true;
            }
            return fail(fmt::format("{} takes an object", name));
    }
    return false;
}

void Component::field(std::string name, std::function<Value()> getter) {
    // A repeated name swaps the getter in place, so fields() keeps the order of first registration
    // and holds no duplicates.
    for (auto& [n, g] : fields_)
        if (n == name) {
            g = std::move(getter);
            return;
        }
    fields_.emplace_back(std::move(name), std::move(getter));
}
void Component::field(std::string name, const int* p) {
    // Keeps the pointer, not the value: each read sees the current number, and the variable must
    // live as long as this entry can be read. The overloads below work the same way.
    field(std::move(name), [p] { return Value(*p); });
}
void Component::field(std::string name, const float* p) {
    field(std::move(name), [p] { return Value(*p); });
}
void Component::field(std::string name, const bool* p) {
    field(std::move(name), [p] { return Value(*p); });
}
void Component::field(std::string name, const std::string* p) {
    field(std::move(name), [p] { return Value(*p); });
}

std::optional<Value> Component::readField(std::string_view name) const {
    for (auto& [n, g] : fields_)
        if (n == name) return g();
    return std::nullopt;
}

}  // namespace engine
