#pragma once
// The shrinking safe-zone box of the online arena: its band texture scrolls one repeat a
// second, and once started it narrows to nothing over GameManager::TimeWarning seconds,
// keeping its height, then hides itself.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine {
class Material;
}

class BoxWarning : public engine::Component {
    RAVELOCK_COMPONENT(BoxWarning)
  public:
    BoxWarning();
    engine::Material* m_material = nullptr;
    engine::Transform* m_transform = nullptr;
    glm::vec3 scaleStart{1.0f};
    float currentOffset = 0;

    void awake() override;
    void update() override;
    void CallStart();
};
