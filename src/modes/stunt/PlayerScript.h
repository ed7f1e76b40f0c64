#pragma once
// Rides on every car that can be driven in a stunt level: the finish, the fall-out volumes, the
// coins that double as checkpoints, and the respawn at the last checkpoint at the cost of a life.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class CarController;
class Rigidbody;
}  // namespace engine
class IngameManager;

class PlayerScript : public engine::Component {
    RAVELOCK_COMPONENT(PlayerScript)
  public:
    PlayerScript();

    engine::CarController* carControl = nullptr;
    IngameManager* managerScript = nullptr;
    engine::Rigidbody* RB = nullptr;
    engine::Transform* PathGroup = nullptr;
    std::vector<engine::Transform*> path;
    engine::Transform* PosReset = nullptr;
    bool winGame = false;

    // Raised on every respawn; the stunt controller listens while it is enabled.
    static engine::Event<>& oldCarDialogControl();

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void Respawn();

  private:
    void putBack();
};
