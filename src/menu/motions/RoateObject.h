#pragma once
// Spins its object about its own forward axis at -`RotationSpeed` degrees per second of game
// time (the opposite sense to UIrotate).
#include "platform/engine/Component.h"

class RoateObject : public engine::Component {
    RAVELOCK_COMPONENT(RoateObject)
  public:
    int RotationSpeed = 10;  // degrees per second

    RoateObject();
    void update() override;
};
