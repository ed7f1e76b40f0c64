#pragma once
// The sun: a directional light shining along its object's forward (-Z). The first enabled Light
// in the loaded scenes lights the view and casts the shadows; with none, RenderSettings'
// default sun does.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine {

class Light : public Component {
    RAVELOCK_COMPONENT(Light)
  public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0 none … 1 black

    static Light* main();
};

}  // namespace engine
