#pragma once
// The runner's "drive autopilot" in a derby: drives the player's car at the opponents to wreck
// them. It picks the nearest opponent still in play, aims a little ahead of it and drives into
// it, keeps pushing while in contact (the pushing ticks wear the opponent down without costing
// the player health), backs off and rams again when stuck, keeps off the arena's edge unless it
// is pushing a car over it, fetches a health pickup when low, and fires a rocket whenever the
// stock holds one. Steers through the car's Autopilot (hold), one decision per physics step.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
}

class DerbyAutopilot : public engine::Component {
    RAVELOCK_COMPONENT(DerbyAutopilot)
  public:
    DerbyAutopilot();
    float cruise = 1.0f;  // throttle while closing in
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionStay(const engine::Collision& c) override;

    // Engages it on the scene's player car; an error text when there is no derby or car.
    static std::string engageOnPlayer();

  private:
    engine::GameObject* pickTarget();
    engine::Rigidbody* rb_() const;
    engine::Ref<engine::GameObject> target_;
    float retarget_ = 0;
    float stuck_ = 0;
    float backOff_ = 0;
    float backSteer_ = 0;
    float touching_ = 0;  // seconds since the target was last touched
    float rocketWait_ = 3;
};
