#include "platform/engine/Routine.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/engine/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Kept for step(), which hands it to the engine's boundary (HookGuard.h).
    error = std::current_exception();
}

bool Routine::await_suspend(Handle awaiting) noexcept {
    // The awaiting routine takes the child's frame over; this temporary no longer owns it.
    Handle child = std::exchange(h_, {});
    // Run the child to its first suspension right away, as a routine start does.
    child.resume();
    if (child.done()) {
        if (child.promise().error) {
            // The awaiting routine stops here; step() rethrows what the child threw.
            awaiting.promise().error = child.promise().error;
            awaiting.promise().wait = WaitState{};
            child.destroy();
            return true;
        }
        child.destroy();
        return false;  // go straight on
    }
    awaiting.promise().child = child;
    child.promise().parent = awaiting;
    awaiting.promise().wait = WaitState{};  // the child decides when to go on
    return true;
}

namespace {
bool ready(WaitState& w) {
    constexpr double eps = 1e-6;
    switch (w.kind) {
        case WaitState::Kind::None:
            return true;
        case WaitState::Kind::GameTime:
            return Time::time() + eps >= w.until;
        case WaitState::Kind::RealTime:
            return Time::unscaledTime() + eps >= w.until;
        case WaitState::Kind::Frames:
            return Time::frameCount() >= w.frame;
        case WaitState::Kind::Until:
            return !w.predicate || w.predicate();
    }
    return true;
}
}  // namespace

bool Routine::step() {
    if (done()) return false;
    // Find the innermost running child.
    Handle cur = h_;
    while (cur.promise().child && !cur.promise().child.done()) cur = cur.promise().child;
    // Unwind finished children so their parents can go on.
    while (true) {
        auto& p = cur.promise();
        if (!ready(p.wait)) return true;
        p.wait = WaitState{};
        cur.resume();
        if (std::exception_ptr e = std::exchange(cur.promise().error, nullptr)) {
            // Finish the whole routine: its frames go when it is destroyed.
            std::rethrow_exception(e);
        }
        if (cur.done() && cur != h_) {
            Handle parent = cur.promise().parent;
            parent.promise().child = {};
            cur.destroy();
            cur = parent;
            continue;  // the parent may go on in the same frame
        }
        // If the resumed routine started a child, that child already ran to its first wait.
        return !h_.done();
    }
}

WaitAwaitable wait(double s) {
    WaitState w;
    w.kind = WaitState::Kind::GameTime;
    w.until = Time::time() + s;
    return {w};
}
WaitAwaitable waitRealtime(double s) {
    WaitState w;
    w.kind = WaitState::Kind::RealTime;
    w.until = Time::unscaledTime() + s;
    return {w};
}
WaitAwaitable nextFrame() {
    WaitState w;
    w.kind = WaitState::Kind::Frames;
    w.frame = Time::frameCount() + 1;
    return {w};
}
WaitAwaitable waitUntil(std::function<bool()> predicate) {
    WaitState w;
    w.kind = WaitState::Kind::Until;
    w.predicate = std::move(predicate);
    return {w};
}

}  // namespace engine
