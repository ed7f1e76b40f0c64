#pragma once
// The safe-zone drain a car runs while it is outside the arena's zone: one step at once, then
// one step every timeNextMinusBlood seconds of game time, until it is stopped (the car came back
// into the zone) or a step reports the car has no health left. What a step does (10 health, the
// effects, the wreck at 0, nothing once the match is over) is the car script's own.
//
// The drain runs as the owner component's routine "MinusBlood", so it stops with the car.
#include <functional>

namespace engine {
class Component;
}

class SafeZoneDrain {
  public:
    static constexpr const char* kRoutine = "MinusBlood";

    float timeNextMinusBlood = 3.0f;  // seconds between two steps
    bool drainRunning = false;

    // Starts the drain unless one runs. `step` applies one drain step and returns true while the
    // car still has health. True when a drain was started.
    bool start(engine::Component& owner, std::function<bool()> step);
    // Stops a running drain. True when one was running.
    bool stop(engine::Component& owner);
};
