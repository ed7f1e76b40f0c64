#pragma once
// Holds a computer opponent to the speed its route allows towards each waypoint (slow into
// tight bends), never above the driver's own top speed for the level.
#include <vector>

#include "platform/engine/Component.h"

class OpponentPace : public engine::Component {
    RAVELOCK_COMPONENT(OpponentPace)
  public:
    float topSpeed = 100.0f;    // km/h, the level's figure for this opponent
    std::vector<float> speeds;  // km/h the road allows towards each waypoint
    void fixedUpdate() override;
};
