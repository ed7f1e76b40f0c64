#pragma once
// Runs the "CarGrid" show scene: knows its six cars (the player's first) and lets scripts wreck
// one, the way a derby does, to see how a wrecked car looks.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CarGridShow : public engine::Component {
    RAVELOCK_COMPONENT(CarGridShow)
  public:
    std::vector<engine::Ref<engine::GameObject>> cars;  // grid order: 0 is the player's car

    // Wrecks car `slot` of the grid (darkened, wheels gone, lamps out, no more driving).
    void Wreck(int slot);
    void awake() override;
};
