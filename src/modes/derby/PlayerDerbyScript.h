#pragma once
// The player's car in a derby: rams by opponents and knocks against "destructor" hazards above
// 2 m/s cost 10 health and flash the crack overlay; the hit after health reaches 0 wrecks the
// car (the match is lost). Takes the pickups: health (+40, at most 100), coins, rocket ammo;
// a fall into a "collider" volume spends one of the match's chances. Plays a crash scaled by
// the impact speed.
#include <array>

#include "modes/derby/ContactMemory.h"
#include "platform/engine/Component.h"

namespace engine {
class AudioSource;
class CarController;
class Rigidbody;
}  // namespace engine
class DerbyModeIGM;

class PlayerDerbyScript : public engine::Component {
    RAVELOCK_COMPONENT(PlayerDerbyScript)
  public:
    PlayerDerbyScript();

    engine::CarController* carControl = nullptr;
    DerbyModeIGM* managerScript = nullptr;
    engine::Rigidbody* RB = nullptr;
    int Health = 100;
    std::array<engine::GameObject*, 4> wheelModels{};
    bool vehicleDestroyed = false;
    engine::GameObject* SmokeBlast = nullptr;
    engine::GameObject* Smoke = nullptr;
    engine::GameObject* fireSmoke = nullptr;
    engine::AudioSource* crashSound = nullptr;

    static constexpr float kHitSpeed = 2.0f;
    static constexpr int kHitDamage = 10;
    static constexpr int kPickupHealth = 40;
    static constexpr float kRemoveSeconds = 10.0f;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionExit(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
    void RemoveCar();

  protected:
    void hit(const engine::Collision& c);
    void wreck(const engine::Collision& c);
    void showBar(bool pickup);
    ContactMemory contacts_;
    TriggerMemory triggers_;
};
