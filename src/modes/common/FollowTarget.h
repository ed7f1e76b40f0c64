#pragma once
// Keeps its object at a fixed offset from a target and facing another: the marker over a
// computer opponent, carrying its health bar and name.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class FollowTarget : public engine::Component {
    RAVELOCK_COMPONENT(FollowTarget)
  public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> lookat;
    glm::vec3 distance{0.0f};
    engine::Image* HealthImage = nullptr;
    engine::Text* nameCar = nullptr;

    // A marker given a target (here or by setting the field) removes itself once it is gone.
    void setTarget(engine::GameObject* t) { target = t; }
    void update() override;
};
