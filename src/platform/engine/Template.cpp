/*
 * Runs the stored factory on a new, already posed root object and returns that root, or null when
 * there is no factory.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace engine {

GameObject* Template::instantiate(const glm::vec3& position, const glm::quat& rotation,
                                  GameObject* parent) const {
    if (!build_) {
        logError("engine", "template {} has nothing to build", name_.empty() ? "(unnamed)" : name_);
        return nullptr;
    }
    // Opened before the root is created, so waking waits for this scope, or an enclosing one, to
    // close.
    BuildScope scope;
    GameObject* root = GameObject::create(name_, parent);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    build_(*root);
    return root;
}

}  // namespace engine
