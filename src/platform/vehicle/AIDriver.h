#pragma once
// A computer driver on a car (next to its CarController): follows an ordered waypoint route, or
// chases a target object, within a maximum speed. A waypoint counts as passed within the pass
// radius (horizontal distance); the route wraps round to its first waypoint at the end.
//
// Derby flag: when the car enters a trigger tagged "collider" (it left the arena), the driver
// lets go of the car (no throttle, no steering) and leaves it to the game's scripts; it drives
// again once the car has left that trigger (the scripts put it back), or on resume()/setMode().
//
// It writes the car's input in fixedUpdate; the car applies it in the same step.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/RouteSteering.h"

namespace engine {

class CarController;
class WaypointRoute;

class AIDriver : public Component {
    RAVELOCK_COMPONENT(AIDriver)
  public:
    enum class Mode { FollowRoute = 0, ChaseTarget = 1 };

    WaypointRoute* route() const { return route_.get(); }
    void setRoute(WaypointRoute* r);
    int currentWaypoint() const { return current_; }
    void setCurrentWaypoint(int i);
    Mode mode() const { return mode_; }
    void setMode(Mode m);
    void setChaseTarget(GameObject* g) { target_.reset(g); }
    float maxSpeed() const { return maxSpeed_; }  // km/h
    void setMaxSpeed(float kmh);
    float passRadius() const { return passRadius_; }  // metres
    void setPassRadius(float m);
    bool derby() const { return derby_; }
    void setDerby(bool on) { derby_ = on; }

    bool leftToScripts() const { return leftToScripts_; }
    void resume() { leftToScripts_ = false; }
    // Times the route wrapped round past its last waypoint.
    int laps() const { return laps_; }
    bool reversing() const { return steering_.reversing(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    Ref<CarController> car_;
    Ref<WaypointRoute> route_;
    Ref<GameObject> target_;
    Ref<Collider> catcher_;
    int current_ = 0;
    int laps_ = 0;
    Mode mode_ = Mode::FollowRoute;
    float maxSpeed_ = 60.0f;
    float passRadius_ = 5.0f;
    bool derby_ = false;
    bool leftToScripts_ = false;
    RouteSteering steering_;
};

}  // namespace engine
