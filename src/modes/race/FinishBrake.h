#pragma once
// Brings a computer opponent to rest past the finish line: its driver lets go of the route and
// the car brakes in a straight line until it stands, then stays parked. Left to roll out, a car
// coasts for hundreds of metres, and on an open course its driver would go on to the route's end
// and park there with the others, one on top of another.
#include "platform/engine/Component.h"

class FinishBrake : public engine::Component {
    RAVELOCK_COMPONENT(FinishBrake)
  public:
    // Of the car's full brake: firm, without locking the car into a spin at speed.
    float brake = 0.7f;

    FinishBrake();
    // The car stands (below 1 km/h).
    bool atRest() const;

    void awake() override;
    void fixedUpdate() override;
};
