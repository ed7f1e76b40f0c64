#pragma once
// One wheel of a car: its object's position (relative to the car) is the top of the suspension;
// the wheel hangs `suspensionRest` below it. The car controller casts the wheel's ray from
// there. Deactivating the object (or disabling this component) takes the wheel off the car:
// the controller rebuilds its vehicle with the wheels left.
#include "platform/engine/Component.h"

namespace engine {

class WheelCollider : public Component {
    RAVELOCK_COMPONENT(WheelCollider)
  public:
    WheelCollider(float radius = 0.36f, float suspensionRest = 0.34f, bool front = false)
        : radius_(radius), suspensionRest_(suspensionRest), front_(front) {}
    float radius() const { return radius_; }
    float suspensionRest() const { return suspensionRest_; }
    bool isFront() const { return front_; }

  private:
    float radius_;
    float suspensionRest_;
    bool front_;
};

}  // namespace engine
