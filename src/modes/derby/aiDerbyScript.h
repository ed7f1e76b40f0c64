#pragma once
// The health and fate of a computer opponent in a derby: turns the player's rams and pushes into
// damage, shows it on the opponent's position panel and with smoke and fire, puts a car that
// fell out of the arena back on its route (or, when the player pushed it out, wrecks it and
// credits the player), takes rocket hits, and wrecks the car when its health is used up.
//
// Relative speeds are m/s at the contact. A ram above 6 costs DecreasingValue; while the player
// keeps touching the car, a pushing tick costs the same about every 2.9 s. A car at 0 health or
// below stays in play until the player's next contact (or pushing tick) wrecks it; a rocket
// wrecks it at once.
#include <array>

#include "modes/derby/ContactMemory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AIDriver;
class AudioSource;
class CarController;
class Image;
class Rigidbody;
}  // namespace engine
class DerbyModeIGM;

class aiDerbyScript : public engine::Component {
    RAVELOCK_COMPONENT(aiDerbyScript)
  public:
    aiDerbyScript();

    engine::Image* healthImage = nullptr;  // set by the controller at spawn
    int Health = 100;
    int DecreasingValue = 10;
    float fillamount = 1;
    engine::AIDriver* AIControllerScript = nullptr;
    engine::CarController* carController = nullptr;
    engine::Rigidbody* RB = nullptr;
    std::array<engine::GameObject*, 4> wheelModels{};
    bool vehicleDestroyed = false;
    engine::GameObject* SmokeBlast = nullptr;
    engine::GameObject* Smoke = nullptr;
    engine::GameObject* fireSmoke = nullptr;
    DerbyModeIGM* gamescript = nullptr;
    float time = 3;
    bool PlayerHitting = false;
    engine::AudioSource* crashSound = nullptr;  // the bang of a damaging ram

    static constexpr float kRamSpeed = 6.0f;
    static constexpr float kRemoveSeconds = 5.0f;
    static constexpr float kCancelSeconds = 3.0f;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionStay(const engine::Collision& c) override;
    void onCollisionExit(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void RemoveCar();
    void Cancelscore();
    void Respawn();
    void HitDameRocket();
    void CheckExplodeCarAI();

  protected:
    void showBar();
    void wreck(bool push, glm::vec3 dv, glm::vec3 at, bool loose, bool detach);
    ContactMemory contacts_;
    TriggerMemory triggers_, exits_;
};
