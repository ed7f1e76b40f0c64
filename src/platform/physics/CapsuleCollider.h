#pragma once
// A capsule along one object axis (0 = X, 1 = Y, 2 = Z): `height` is the full length including
// the caps, `radius` the caps' radius; both follow the object's world scale.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    RAVELOCK_COMPONENT(CapsuleCollider)
  public:
    CapsuleCollider(float radius = 0.5f, float height = 2.0f, int axis = 1)
        : radius_(radius), height_(height), axis_(axis) {}
    float radius() const { return radius_; }
    float height() const { return height_; }
    int axis() const { return axis_; }

  protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& worldScale) override;

  private:
    float radius_;
    float height_;
    int axis_;
};

}  // namespace engine
