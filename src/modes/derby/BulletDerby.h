#pragma once
// A rocket-ammo pickup (tagged "BulletRocket"): stands on one of its places (the children of
// `parentCoin`), hides when the player takes it and comes back 15 s later on a random place.
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

class BulletDerby : public engine::Component {
    RAVELOCK_COMPONENT(BulletDerby)
  public:
    BulletDerby();
    engine::Transform* parentCoin = nullptr;
    std::vector<engine::Transform*> listPos;
    std::vector<engine::GameObject*> listChild;
    engine::BoxCollider* box = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    static constexpr float kReturnSeconds = 15.0f;

    void start() override;
    void CallStart();
    void Hint();
    bool available() const { return available_; }

  private:
    engine::Routine Reset();
    void moveToRandomPlace();
    bool available_ = true;
};
