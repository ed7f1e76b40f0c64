/*
 * Thin static front for the single PhysicsWorld. Layer numbers are checked here because the matrix
 * behind it uses them as row indices and shift counts; ray casts, stepping and resets are passed
 * straight on.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

namespace {
bool validLayer(int l) {
    return l >= 0 && l <= 31;
}
}  // namespace

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        logWarn("physics", "ignoreLayerCollision({}, {}): layers are 0-31; nothing changed", a, b);
        return;
    }
    PhysicsWorld::get().setLayersCollide(a, b, !ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    // Answers false for a layer outside 0-31, in line with the matrix lookup, which lets such
    // layers collide.
    if (!validLayer(a) || !validLayer(b)) return false;
    return !PhysicsWorld::get().layersCollide(a, b);
}

void Physics::resetLayerCollisions() {
    PhysicsWorld::get().resetLayers();
}

void Physics::setLayerRecursively(GameObject& root, int layer) {
    root.visit([layer](GameObject& g) {
        g.setLayer(layer);
        return true;
    });
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, &hit, layerMask,
                                       hitTriggers);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask) {
    // The null hit means the caller only learns whether something was struck; this form always
    // skips triggers.
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, nullptr, layerMask, false);
}

void Physics::simulate(float dt) {
    // The same step() that the EngineLoop system calls, so the hooks have run by the time this
    // returns.
    PhysicsWorld::get().step(dt);
}

void Physics::resetWorld() {
    PhysicsWorld::get().reset();
}

int Physics::objectCount() {
    return PhysicsWorld::get().objectCount();
}

}  // namespace engine
