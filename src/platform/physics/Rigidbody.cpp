/*
 * Keeps a body's settings and hands them to its Bullet body once PhysicsWorld has built one.
 * Enabling only registers the component; until a flush builds the body, velocities are kept as
 * pending values that the first build takes over. Setters such as setMass store a value and run
 * applySettings, which writes the full set and is also called by the world on each rebuild.
 * Kinematic state and centre of mass go through bodyChanged instead, because they need the body
 * taken out and rebuilt.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (registered_) PhysicsWorld::get().removeBody(this);
}

// Null before the first flush after enabling and again after disabling, so callers must test it.
btRigidBody* Rigidbody::bulletBody() const {
    return proxy_ ? proxy_->bt : nullptr;
}

void Rigidbody::onEnable() {
    registered_ = true;
    PhysicsWorld::get().addBody(this);
}

// Runs its work once even when onDestroy follows. Pending velocities are cleared so that a body
// enabled again starts at rest.
void Rigidbody::onDisable() {
    if (!registered_) return;
    registered_ = false;
    pendingVelocity_ = glm::vec3(0.0f);
    pendingAngular_ = glm::vec3(0.0f);
    PhysicsWorld::get().removeBody(this);
}

void Rigidbody::onDestroy() {
    onDisable();
}

// Writes all settings each time, so it can be repeated in any state; without a Bullet body it does
// nothing and the next build applies them.
void Rigidbody::applySettings() {
    btRigidBody* b = bulletBody();
    if (!b) return;
    int flags = b->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic_) {
        b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setMassProps(0, btVector3(0, 0, 0));
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // A sleeping kinematic body would not pass on its object's moves.
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b->setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        auto* shape = b->getCollisionShape();
        auto* compound = dynamic_cast<btCompoundShape*>(shape);
        // Without colliders there is no shape to derive inertia from. A tenth of the mass is used
        // on each axis, so a 20 kg body gets 2 and can still be turned.
        if (compound && compound->getNumChildShapes() == 0) {
            float i = mass_ * 0.1f;
            inertia.setValue(i, i, i);
        } else if (shape) {
            shape->calculateLocalInertia(mass_, inertia);
        }
        b->setMassProps(mass_, inertia);
        // Bullet's plain setter does not leave the no-sleep state, so switching back needs the
        // forced one.
        if (!sleepAllowed_)
            b->forceActivationState(DISABLE_DEACTIVATION);
        else if (b->getActivationState() == DISABLE_DEACTIVATION)
            b->forceActivationState(ACTIVE_TAG);
    }
    b->updateInertiaTensor();
    // A frozen axis gets factor 0, which cancels forces and impulses along it.
    auto axis = [this](unsigned bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    b->setLinearFactor(
        btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    b->setAngularFactor(
        btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
    b->setDamping(drag_, angularDrag_);
    if (useGravity_) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, Physics::kGravity, 0));
    } else {
        // The flag keeps the world from giving the body its own gravity when it is added.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    if (ccd_) {
        btVector3 mn, mx;
        b->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 half = (mx - mn) * 0.5f;
        // Based on the thinnest side: bounds of 4 by 1 by 2 give r = 0.5, so moves above 0.1 per
        // step are swept with a sphere of radius 0.4. The floor of 0.05 keeps flat or empty shapes
        // from getting zero, which would turn sweeping off.
        float r = std::max(0.05f, std::min({half.x(), half.y(), half.z()}));
        b->setCcdMotionThreshold(r * 0.2f);
        b->setCcdSweptSphereRadius(r * 0.8f);
    } else {
        b->setCcdMotionThreshold(0);
    }
    // A sleeping body would not react to new settings.
    b->activate(true);
}

void Rigidbody::setMass(float kg) {
    // Written as a negated test so that NaN is refused too; the second check catches infinity.
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        logWarn("physics", "{}: mass {} refused (must be above 0); kept {}", gameObject().name(),
                kg, mass_);
        return;
    }
    mass_ = kg;
    applySettings();
}

glm::vec3 Rigidbody::velocity() const {
    if (auto* b = bulletBody()) return toGlm(b->getLinearVelocity());
    return pendingVelocity_;
}

// The pending copy is always stored, but a kinematic body's Bullet velocity is left alone. Frozen
// axes are zeroed by the factor.
void Rigidbody::setVelocity(const glm::vec3& v) {
    pendingVelocity_ = v;
    if (auto* b = bulletBody(); b && !kinematic_) {
        b->setLinearVelocity(toBt(v) * b->getLinearFactor());
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (auto* b = bulletBody()) return toGlm(b->getAngularVelocity());
    return pendingAngular_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    pendingAngular_ = w;
    if (auto* b = bulletBody(); b && !kinematic_) {
        b->setAngularVelocity(toBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // Otherwise an old speed could return with a later build.
    if (on) pendingVelocity_ = pendingAngular_ = glm::vec3(0.0f);
    // Bullet wants a body re-added when it changes between dynamic and kinematic.
    if (registered_) PhysicsWorld::get().bodyChanged(this);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    applySettings();
}

void Rigidbody::setConstraints(unsigned bits) {
    constraints_ = bits & kFreezeAll;
    applySettings();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::clamp(d, 0.0f, 1.0f);
    applySettings();
}

// The compound's children are placed relative to the centre of mass, so a new one needs a full
// rebuild.
void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    if (registered_) PhysicsWorld::get().bodyChanged(this);
}

void Rigidbody::setContinuousCollision(bool on) {
    ccd_ = on;
    applySettings();
}

void Rigidbody::setSleepAllowed(bool on) {
    sleepAllowed_ = on;
    applySettings();
}

// Before the body is built, only the instant modes count: an impulse of 10 on 5 kg adds 2 to the
// pending velocity. Force and Acceleration act over a step and are dropped.
void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) {
    auto* b = bulletBody();
    if (kinematic_) return;
    if (!b) {
        if (mode == ForceMode::VelocityChange) pendingVelocity_ += f;
        if (mode == ForceMode::Impulse) pendingVelocity_ += f / mass_;
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(toBt(f));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it, so heavy and light bodies
            // gain the same speed.
            b->applyCentralForce(toBt(f * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(f));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(toBt(f * mass_));
            break;
    }
    b->activate(true);
}

void Rigidbody::addForceAtPosition(const glm::vec3& f, const glm::vec3& point, ForceMode mode) {
    auto* b = bulletBody();
    if (kinematic_) return;
    // Without a Bullet body there is no lever arm to work with, so only the linear part is kept.
    if (!b) return addForce(f, mode);
    // Bullet measures the point from the centre of mass, which is the body's origin. A push
    // through that point causes no spin.
    btVector3 rel = toBt(point) - b->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(toBt(f), rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(toBt(f * mass_), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(toBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(toBt(f * mass_), rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::addVelocityChangeAtPoint(const glm::vec3& dv, const glm::vec3& worldPoint) {
    addForceAtPosition(dv, worldPoint, ForceMode::VelocityChange);
}

}  // namespace engine
