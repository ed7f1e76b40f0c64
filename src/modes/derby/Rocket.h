#pragma once
// One fired rocket: a 0.2 s launch move to the left or right of the car, then a homing flight
// at `speed` towards its target (straight on once the target is gone). It explodes on the first
// opponent car it meets (a collider tagged "opponent", or a car part tagged "opponent3") and
// hits that car's script; everything else it passes through: walls, ramps, barrels, the floor,
// the safe zone and the player's car. A rocket that met no opponent explodes at the end of its
// lifetime rather than fly on for ever. Destroyed 1 s after exploding.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

class Rocket : public engine::Component {
    RAVELOCK_COMPONENT(Rocket)
  public:
    Rocket();
    engine::GameObject* explode = nullptr;
    engine::GameObject* rocket = nullptr;
    engine::Ref<engine::GameObject> target;
    float speed = 20;
    bool checkMove = false;
    glm::vec3 posRocketLeft{-1.1f, -0.35f, 0.3f};
    glm::vec3 posRocketRight{1.1f, -0.35f, 0.3f};
    engine::BoxCollider* box = nullptr;
    static constexpr float kLaunchSeconds = 0.2f;
    static constexpr float kLifetime = 8.0f;  // seconds of flight before it blows up by itself

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void SetUp(engine::GameObject* target, bool moveLeft);
    bool exploded() const { return exploded_; }

  private:
    void Explode();
    void hitCar(engine::GameObject* car);
    float flown_ = 0;
    bool exploded_ = false;
};
