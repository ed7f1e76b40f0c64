#pragma once
// A box: `size` (full extents, object axes) times the object's world scale. The default unit box
// on an object whose scale is the box's size is the usual way to build one.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    RAVELOCK_COMPONENT(BoxCollider)
  public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f)) : size_(size) {}
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& s);

  protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& worldScale) override;

  private:
    glm::vec3 size_;
};

}  // namespace engine
