#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"

namespace engine {

void BoxCollider::setSize(const glm::vec3& s) {
    size_ = glm::abs(s);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const glm::vec3& scale) {
    // Bullet keeps a margin inside the box; very thin boxes still need a positive extent.
    glm::vec3 half = glm::max(size_ * scale * 0.5f, glm::vec3(0.005f));
    auto s = std::make_unique<btBoxShape>(toBt(half));
    s->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return s;
}

}  // namespace engine
