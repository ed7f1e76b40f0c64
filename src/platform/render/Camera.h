#pragma once
// A view into the scene. The main camera is the first enabled Camera on an active object tagged
// "MainCamera" (in scene order, active scene first), else the first enabled Camera.
// Looks along its object's forward (-Z), +Y up.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine {

class Camera : public Component {
    RAVELOCK_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cleared to this where no sky is set.
    glm::vec4 backgroundColor{0.49f, 0.71f, 0.92f, 1.0f};

    Camera();
    ~Camera() override;

    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // World point to viewport coordinates: x, y in 0..1 from the bottom-left, z the distance in
    // front of the camera (negative behind it).
    glm::vec3 worldToViewportPoint(const glm::vec3& world, float aspect) const;
};

}  // namespace engine
