/*
 * Builds a Bullet sphere whose radius never drops below 0.005, so a zero scale still yields one.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const glm::vec3& scale) {
    float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(0.005f, radius_ * s));
}

}  // namespace engine
