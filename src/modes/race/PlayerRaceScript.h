#pragma once
// Rides on the player's car in a race: fall-out volumes, checkpoint coins, the crack overlay on
// touching an opponent, and the respawn at the last checkpoint, which always costs a life.
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class Rigidbody;
}
class RaceModeIGM;

class PlayerRaceScript : public engine::Component {
    RAVELOCK_COMPONENT(PlayerRaceScript)
  public:
    PlayerRaceScript();
    RaceModeIGM* managerScript = nullptr;
    engine::Rigidbody* RB = nullptr;
    engine::Transform* PathGroup = nullptr;
    std::vector<engine::Transform*> path;
    engine::Transform* PosReset = nullptr;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void Respawn();
};
