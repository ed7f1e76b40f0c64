/*
 * Picks the scene's main camera and supplies the matrices that take world points to its viewport.
 * worldToViewportPoint() chains the view and projection matrices, while main() searches the loaded
 * scenes afresh on every call.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace engine {

Camera::Camera() {
    field("fieldOfView", &fieldOfView);
    field("farClipPlane", &farClipPlane);
}

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Scene* s : SceneManager::loadedScenes()) {
        // Returning false ends the search at a tagged camera; `first` survives across scenes as
        // the fallback.
        s->visit([&](GameObject& g) {
            if (!g.activeInHierarchy()) return true;
            for (auto* c : g.getComponents<Camera>()) {
                if (!c->enabled()) continue;
                if (!first) first = c;
                if (g.compareTag("MainCamera")) {
                    tagged = c;
                    return false;
                }
            }
            return true;
        });
        if (tagged) return tagged;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    // Dividing the world scale back out keeps a scaled object from stretching the view.
    return glm::inverse(transform().localToWorld() *
                        glm::scale(glm::mat4(1.0f), 1.0f / transform().lossyScale()));
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    float n = std::max(0.01f, nearClipPlane);
    float f = std::max(n + 0.1f, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), std::max(0.01f, aspect), n, f);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, float aspect) const {
    glm::vec4 v = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 c = projectionMatrix(aspect) * v;
    // Keeps the divide finite for points level with the camera, where w reaches zero.
    float w = std::abs(c.w) > 1e-6f ? c.w : 1e-6f;
    return {c.x / w * 0.5f + 0.5f, c.y / w * 0.5f + 0.5f, -v.z};
}

}  // namespace engine
