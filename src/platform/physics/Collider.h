#pragma once
// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody on its object
// or above it (the body's compound shape); with none it is static. A trigger collider does not
// push anything: it reports bodies entering and leaving it (onTriggerEnter/Exit on the
// components of both objects involved, and of their rigidbodies' objects).
//
// A collider joins the world on onEnable and leaves it on onDisable (deactivating its object
// removes it; no exit hooks follow a removal). Its size follows its object's world scale at the
// time it joins; changing the size or trigger flag later rebuilds it at the next step.
// The layer used for collision filtering is that of the rigidbody's object for a collider that
// belongs to a body, else the collider's own object's.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct PhysicsProxy;

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    // Offset of the shape from the object's origin, in the object's (scaled) axes.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);

    // The enabled Rigidbody this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // --- engine side ----------------------------------------------------------------------
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;
    // The Bullet shape at the given absolute world scale; rebuilt when the scale or size changed.
    btCollisionShape* shape(const glm::vec3& worldScale);
    // A stable order between colliders (creation order) for deterministic hooks.
    uint64_t serial() const { return serial_; }
    PhysicsProxy* proxy() const { return proxy_; }
    void setProxy(PhysicsProxy* p) { proxy_ = p; }
    bool registered() const { return registered_; }
    // False for shapes that cannot move (triangle meshes on a dynamic body are refused).
    virtual bool canBeDynamic() const { return true; }

  protected:
    virtual std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& worldScale) = 0;
    // A size changed: the world rebuilds this collider at the next step.
    void shapeChanged();

  private:
    bool trigger_ = false;
    glm::vec3 center_{0.0f};
    uint64_t serial_;
    PhysicsProxy* proxy_ = nullptr;
    bool registered_ = false;
    std::unique_ptr<btCollisionShape> shape_;
    glm::vec3 shapeScale_{0.0f};
    bool shapeStale_ = true;
};

}  // namespace engine
