#pragma once
// Routines: C++20 coroutines started on a component by name.
//
//   engine::Routine Blink() { while (true) { co_await engine::wait(0.5); toggle(); } }
//   startRoutine("Blink", Blink());
//
// A routine runs to its first co_await at once, inside startRoutine; after that it resumes in
// the routine phase of a frame (after update). Awaitables: wait(seconds) in game time (stands
// still at time scale 0), waitRealtime(seconds), nextFrame(), waitUntil(predicate), and another
// Routine (runs it to its end first). A routine is stopped (its frame destroyed, locals freed)
// when stopped by name, when its object is deactivated or destroyed, or when its scene unloads.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct WaitState {
    enum class Kind { None, GameTime, RealTime, Frames, Until } kind = Kind::None;
    double until = 0;
    long frame = 0;
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;  // what the body threw; step() passes it on to its caller
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a child; the awaiting routine goes on when it is done.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    // Resumes the innermost routine if what it waits for has come. Returns false once finished.
    // An exception thrown inside the routine (or a routine it awaits) comes out of step(), and
    // the routine is finished.
    bool step();

  private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitAwaitable {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};

WaitAwaitable wait(double gameSeconds);
WaitAwaitable waitRealtime(double realSeconds);
WaitAwaitable nextFrame();
WaitAwaitable waitUntil(std::function<bool()> predicate);

}  // namespace engine
