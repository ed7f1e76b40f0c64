#pragma once
// Spins a UI element (a loading ring, a shine) about its own forward axis at `RotationSpeed`
// degrees per second of game time while `rotate` is set.
#include "platform/engine/Component.h"

class UIrotate : public engine::Component {
    RAVELOCK_COMPONENT(UIrotate)
  public:
    float RotationSpeed = 120.0f;  // degrees per second
    bool rotate = true;

    UIrotate();
    void update() override;
};
