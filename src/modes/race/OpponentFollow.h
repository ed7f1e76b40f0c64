#pragma once
// The ghost effect: a trigger volume that rides with one computer opponent (the first the scene
// search finds, 3 s of game time after the start). While the player's car overlaps it, that
// opponent's shared materials draw see-through ("Transparent/Bumped Specular"); when the player
// leaves, glossy again ("Reflective/Bumped Specular"). Every car sharing those materials changes
// with it.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Material;
}

class OpponentFollow : public engine::Component {
    RAVELOCK_COMPONENT(OpponentFollow)
  public:
    static constexpr float kFindAfter = 3.0f;  // seconds of game time
    static constexpr const char* kSeeThrough = "Transparent/Bumped Specular";
    static constexpr const char* kGlossy = "Reflective/Bumped Specular";

    OpponentFollow();
    engine::Ref<engine::GameObject> target;
    std::vector<std::shared_ptr<engine::Material>>* opponentMaterial = nullptr;  // not a copy

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void FindTarget();

  private:
    void setShader(const char* name);
    bool overlapping_ = false;
    int overlaps_ = 0;  // the player's colliders inside
};
