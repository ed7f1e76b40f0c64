#pragma once
// The driving logic computer drivers and the autopilot share: steer at a point, slow down for
// sharp turns and when pointing away, and back up and retry when the car is stuck (against a
// wall, nose first). Stateful only for the stuck detection; call drive() once per fixed step.
#include <glm/glm.hpp>

namespace engine {

class CarController;

struct DriveCommand {
    float throttle = 0.0f;
    float steer = 0.0f;
    bool handbrake = false;
};

class RouteSteering {
  public:
    // `next` is the point after the target (for slowing before a turn), or null.
    // `ram`: keep full speed into the target (chasing). `stopAt`: the target is the end of the
    // road: arrive there slowly enough to stop.
    DriveCommand drive(const CarController& car, const glm::vec3& target, const glm::vec3* next,
                       float maxSpeedKmh, bool ram, float dt, bool stopAt = false);
    bool reversing() const { return reverseLeft_ > 0; }
    void reset();

  private:
    float stuckTime_ = 0;
    float reverseLeft_ = 0;
    float reverseSteer_ = 0;
    float detourLeft_ = 0;
    float sinceStuck_ = 1e9f;  // after backing out: keep turning away from the obstacle a while
};

}  // namespace engine
