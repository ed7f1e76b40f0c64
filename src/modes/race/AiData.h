#pragma once
// Rides on every computer opponent of a race: its body's materials (the ghost effect switches
// them), its computer driver, and putting it back on its route when it falls into an
// "aicollider" volume, at the waypoint it was heading for and facing along the route.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class AIDriver;
class Material;
class Rigidbody;
}  // namespace engine

class AiData : public engine::Component {
    RAVELOCK_COMPONENT(AiData)
  public:
    AiData();
    std::vector<std::shared_ptr<engine::Material>> carMaterials;  // set with the template
    engine::AIDriver* AIControllerScript = nullptr;
    engine::Rigidbody* RB = nullptr;
    int respawns = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
