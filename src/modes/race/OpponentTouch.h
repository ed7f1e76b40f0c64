#pragma once
// A trigger volume tagged "opponent" that rides with one computer car. Race cars pass through
// each other (their layers do not collide), so the player's car feels an opponent through this
// volume instead: entering it flashes the screen crack.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class OpponentTouch : public engine::Component {
    RAVELOCK_COMPONENT(OpponentTouch)
  public:
    engine::Ref<engine::GameObject> car;
    void fixedUpdate() override;
    void update() override;

  private:
    void follow();
};
