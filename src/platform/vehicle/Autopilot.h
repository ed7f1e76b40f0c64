#pragma once
// Drives the player's car for headless runs and demos, with the computer driver's logic. The
// automation runner maps its commands onto it:
//   drive autopilot       → Autopilot::of(car)->follow(points)   (the level's route or checkpoints)
//   drive THROTTLE STEER  → Autopilot::of(car)->hold(throttle, steer)
//   drive stop            → Autopilot::of(car)->stop()   (the car reads the shared CarInput again)
// While engaged, the car ignores the shared input. An open route ends with the car braking to a
// stop at its last point (finished() turns true); a looped route goes round for ever.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/RouteSteering.h"

namespace engine {

class CarController;
class WaypointRoute;

class Autopilot : public Component {
    RAVELOCK_COMPONENT(Autopilot)
  public:
    enum class State { Off, Route, Hold };

    // The car's autopilot, added to it on first use; null (and a log line) when the object has
    // no CarController.
    static Autopilot* of(GameObject& car);

    void follow(std::vector<glm::vec3> points, bool loop = false);
    void follow(const WaypointRoute& route);
    void hold(float throttle, float steer);
    void stop();

    State state() const { return state_; }
    bool engaged() const { return state_ != State::Off; }
    bool finished() const { return finished_; }
    int currentPoint() const { return current_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    float maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(float kmh) { maxSpeed_ = kmh > 0 ? kmh : maxSpeed_; }
    float passRadius() const { return passRadius_; }
    void setPassRadius(float m) { passRadius_ = m > 0 ? m : passRadius_; }

    void awake() override;
    void onDisable() override;
    void fixedUpdate() override;

  private:
    void engage();
    Ref<CarController> car_;
    State state_ = State::Off;
    std::vector<glm::vec3> points_;
    bool loop_ = false;
    int current_ = 0;
    bool finished_ = false;
    float throttle_ = 0, steer_ = 0;
    float maxSpeed_ = 70.0f;
    float passRadius_ = 6.0f;
    RouteSteering steering_;
};

}  // namespace engine
