/*
 * Ties a collider's life to the physics world: enabling adds it, and disabling or destruction
 * removes it. The setters store their value and notify the world only while the collider is
 * registered, and shape() builds the Bullet shape when it is first asked for.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 1;
}

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
    if (registered_) PhysicsWorld::get().removeCollider(this);
}

void Collider::onEnable() {
    registered_ = true;
    PhysicsWorld::get().addCollider(this);
}

void Collider::onDisable() {
    if (!registered_) return;
    // Cleared before the removal, so a later onDestroy or the destructor does not remove it a
    // second time.
    registered_ = false;
    PhysicsWorld::get().removeCollider(this);
}

void Collider::onDestroy() {
    onDisable();
}

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    if (registered_) PhysicsWorld::get().colliderChanged(this);
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    if (registered_) PhysicsWorld::get().colliderChanged(this);
}

void Collider::shapeChanged() {
    shapeStale_ = true;
    if (registered_) PhysicsWorld::get().colliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* g = &gameObject(); g; g = g->parent())
        for (auto* rb : g->getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

btCollisionShape* Collider::shape(const glm::vec3& worldScale) {
    if (!shape_ || shapeStale_ || worldScale != shapeScale_) {
        // Frees the previous shape, so pointers from earlier calls die here.
        shape_ = buildShape(worldScale);
        shapeScale_ = worldScale;
        shapeStale_ = false;
    }
    return shape_.get();
}

}  // namespace engine
