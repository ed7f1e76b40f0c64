#pragma once
// The safe-zone drain a car runs while it is outside the arena's zone: one step at once, then
// one step every timeNextMinusBlood seconds of game time, until it is stopped (the car came back
// into the zone) or a step reports the car has no health left. What a step does (10 health, the
// effects, the wreck at 0, nothing once the match is over) is the car script's own.
//
// The drain runs as the owner component's routine "MinusBlood", so it stops with the car.
//
// A drain starts when the car leaves the zone's volume, and also when the car is outside it as
// it appears: the zone comes up smaller than the floor, and a car in the strip along the walls
// was never inside, so it never leaves. The volume reports the cars inside it on its first
// physics step; the car script calls outsideAsItAppears at each of its fixed steps to learn,
// one step later, that it was not among them.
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

    // Whether the car is in the zone's volume, as its enter and exit reports say.
    bool inZone = false;
    void entered() { inZone = true; }
    void left() { inZone = false; }
    // Called from the car's fixedUpdate (one physics step between two calls) with whether the
    // zone is up. True once: at the second call with the zone up, when no report has put the car
    // inside it by then. The car then drains as one that left the zone.
    bool outsideAsItAppears(bool zoneUp);

  private:
    int zoneSteps_ = 0;  // fixed steps seen with the zone up, counted up to 2
};
