/*
 * Turns the collider's radius, height and axis into the matching Bullet capsule, with the caps
 * taking the larger of the two cross scales so they stay round.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const glm::vec3& scale) {
    int a = std::clamp(axis_, 0, 2);
    float along = scale[a];
    float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    // Radius 0.5 and height 2 along Y at scale (2, 1, 1) give r 1 and straight 0: a sphere.
    float r = std::max(0.005f, radius_ * across);
    // Bullet's height is the straight part between the two caps.
    float straight = std::max(0.0f, height_ * along - 2.0f * r);
    switch (a) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

}  // namespace engine
