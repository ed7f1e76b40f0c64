#pragma once
// A sphere of `radius` times the largest axis of the object's world scale.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    RAVELOCK_COMPONENT(SphereCollider)
  public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }

  protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& worldScale) override;

  private:
    float radius_;
};

}  // namespace engine
