#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace engine {

namespace {
// Every Camera in existence: a frame asks for the main camera more than once, and walking a
// level's whole object tree each time cost more than the rest of the frame's own work.
std::vector<Camera*>& cameraList() {
    static std::vector<Camera*> list;
    return list;
}

// Where a camera stands in scene order: its scene's place among the loaded scenes, the sibling
// index of each object from the root down, then its place among its object's cameras.
std::vector<int> sceneOrderKey(Camera& c, const std::vector<Scene*>& scenes) {
    GameObject& g = c.gameObject();
    std::vector<int> key;
    auto own = g.getComponents<Camera>();
    key.push_back(static_cast<int>(std::find(own.begin(), own.end(), &c) - own.begin()));
    for (GameObject* o = &g; o; o = o->parent()) key.push_back(o->siblingIndex());
    key.push_back(
        static_cast<int>(std::find(scenes.begin(), scenes.end(), &g.scene()) - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

Camera::Camera() {
    field("fieldOfView", &fieldOfView);
    field("farClipPlane", &farClipPlane);
    cameraList().push_back(this);
}

Camera::~Camera() {
    std::erase(cameraList(), this);
}

Camera* Camera::main() {
    const std::vector<Scene*> scenes = SceneManager::loadedScenes();
    Camera* best = nullptr;
    bool bestTagged = false;
    std::vector<int> bestKey;
    for (Camera* c : cameraList()) {
        if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        GameObject& g = c->gameObject();
        if (std::find(scenes.begin(), scenes.end(), &g.scene()) == scenes.end()) continue;
        bool tagged = g.compareTag("MainCamera");
        if (best && bestTagged && !tagged) continue;
        std::vector<int> key = sceneOrderKey(*c, scenes);
        if (!best || (tagged && !bestTagged) || key < bestKey) {
            best = c;
            bestTagged = tagged;
            bestKey = std::move(key);
        }
    }
    return best;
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
