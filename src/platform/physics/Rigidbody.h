#pragma once
// A simulated body: gives its object (and the colliders on it and on its children, down to any
// child that has a Rigidbody of its own) mass, velocity and gravity. The physics step writes the
// body's pose to the object's transform; a script that sets the transform itself teleports the
// body there at the next step (velocity kept). Works when added at run time (a loose wheel).
//
// Velocities are in m/s and rad/s, world axes. Forces added outside the step act during the next
// one. The body joins the world on onEnable and leaves it on onDisable/onDestroy.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

class btRigidBody;

namespace engine {

struct PhysicsProxy;

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // m/s², over the next step, mass ignored
    Impulse,         // newton-seconds, now
    VelocityChange,  // m/s, now, mass ignored
};

// Constraint bits: frozen axes are world axes.
enum RigidbodyConstraints : unsigned {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
    RAVELOCK_COMPONENT(Rigidbody)
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);  // > 0; bad values are refused with a log

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // A kinematic body is moved only by its transform; it pushes dynamic bodies and ignores
    // forces. Switching it on stops the body.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    void setUseGravity(bool on);

    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned bits);  // RigidbodyConstraints; kConstraintsNone frees all

    // Linear and angular damping, 0 (none) to 1 per second-ish, as Bullet reads them.
    float drag() const { return drag_; }
    void setAngularDrag(float d);

    // Centre of mass relative to the object's origin, in the object's axes (unscaled metres).
    glm::vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const glm::vec3& local);
    // Swept-sphere continuous collision for fast bodies (cars), so they do not pass through
    // thin walls at speed.
    void setContinuousCollision(bool on);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Shorthand for addForceAtPosition(dv, point, ForceMode::VelocityChange).
    void addVelocityChangeAtPoint(const glm::vec3& dv, const glm::vec3& worldPoint);

    // A body that may never fall asleep (vehicles: their wheels act on it every step).
    void setSleepAllowed(bool on);

    // --- engine side ----------------------------------------------------------------------
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;
    btRigidBody* bulletBody() const;
    PhysicsProxy* proxy() const { return proxy_; }
    void setProxy(PhysicsProxy* p) { proxy_ = p; }
    // Counts the Bullet bodies this component has had; a vehicle rebuilds when it changes.
    uint64_t bodyGeneration() const { return generation_; }
    void bumpGeneration() { ++generation_; }
    // Pushes every setting onto the current Bullet body (after it is (re)built).
    void applySettings();
    // Velocity waiting for the body to exist (set before the body joined the world).
    glm::vec3 pendingVelocity() const { return pendingVelocity_; }
    glm::vec3 pendingAngularVelocity() const { return pendingAngular_; }

  private:
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    unsigned constraints_ = kConstraintsNone;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::vec3 centerOfMass_{0.0f};
    bool ccd_ = false;
    bool sleepAllowed_ = true;
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngular_{0.0f};
    PhysicsProxy* proxy_ = nullptr;
    uint64_t generation_ = 0;
    bool registered_ = false;
};

}  // namespace engine
