#pragma once
// The frame. One call of frame() runs, in this order:
//   posted main-thread work → input systems → start (new components) →
//   fixed steps: fixedUpdate, then physics systems (step + buffered trigger/contact hooks) →
//   start → update → routines, then scheduled calls → lateUpdate → late systems (tweens) →
//   render systems → end of frame (deferred destroys, then a requested scene load).
// docs/frame_order.md says the same; a test holds it to that.
#include <functional>

namespace engine {

class EngineLoop {
  public:
    enum class Phase { Input, PhysicsStep, Late, Render, EndOfFrame };

    // Systems of the engine layer (physics, tweens, renderer, audio) plug into the frame here.
    static int addSystem(Phase phase, std::function<void()> fn);
    static void removeSystem(int id);

    static void frame(double realDelta);
    static void applicationPause(bool paused);
    static void applicationQuit();
    // Clears scenes, scheduler and clocks (tests, shutdown). Systems stay.
    static void reset();
};

}  // namespace engine
