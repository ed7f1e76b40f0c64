#pragma once
// The engine side of physics: the one Bullet world, the bodies and colliders in it, the step, and
// the buffered trigger and contact hooks. Game code uses Physics, Rigidbody and the colliders;
// the vehicle layer also plugs in here (PhysicsListener) to apply its input inside the step.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/physics/Physics.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class Rigidbody;

// One object simulated by Bullet: a rigidbody with its compound of colliders, or a static
// collider, or a trigger collider (which follows its object, on a body or not).
struct PhysicsProxy {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;         // Body: the simulated body; Trigger: the body it rides on
    std::vector<Collider*> colliders;  // Body: the compound's children by index; else one
    btRigidBody* bt = nullptr;
    btCompoundShape* compound = nullptr;
    bool inWorld = false;
    bool needsRebuild = true;
    // The object's world pose as last synced, to notice scripts that move it.
    glm::vec3 syncedPos{0.0f};
    glm::quat syncedRot{1, 0, 0, 0};
    glm::vec3 syncedScale{1, 1, 1};  // the scale a trigger's or static shape was built at
    bool synced = false;
    // Body state just before the step, for the relative velocity of contacts.
    glm::vec3 preLinear{0.0f};
    glm::vec3 preAngular{0.0f};
    glm::vec3 preOrigin{0.0f};
    int depth = 0;  // in the object tree; parents are written back first

    Collider* colliderAt(int index) const;
};

// A pair of colliders that came into touch in a step, for effects that need no hook (sparks):
// where, along which normal, and how fast the two sides closed (m/s, before the step).
struct ContactEvent {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float closingSpeed = 0;
};

// Systems that act inside each step (vehicles).
class PhysicsListener {
  public:
    virtual ~PhysicsListener() = default;
    // After transforms were copied to the bodies, before Bullet steps.
    virtual void beforePhysicsStep(float dt) = 0;
    // After Bullet stepped and bodies were copied to transforms, before the hooks.
    virtual void afterPhysicsStep(float /*dt*/) {}
};

class PhysicsWorld {
  public:
    static PhysicsWorld& get();

    void addBody(Rigidbody* rb);
    void removeBody(Rigidbody* rb);
    void bodyChanged(Rigidbody* rb);  // kinematic switch, mass, centre of mass: rebuild
    void addCollider(Collider* c);
    void removeCollider(Collider* c);
    void colliderChanged(Collider* c);  // size or trigger flag: rebuild

    // Brings pending additions and rebuilds into the Bullet world.
    void flush();
    void step(float dt);
    void reset();
    int objectCount() const;

    // The Bullet world as it is (no pending changes applied): for adding and removing actions.
    btDiscreteDynamicsWorld* bullet();
    // Increases each time a fresh Bullet world is made; actions re-register on a change.
    uint64_t generation() const { return generation_; }

    void addListener(PhysicsListener* l);
    void removeListener(PhysicsListener* l);

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit* hit, uint32_t layerMask, bool hitTriggers,
                 const PhysicsProxy* ignore = nullptr);

    // The touches that began since the last call (appended to `out`), with a body on at least
    // one side. At most kMaxContactEvents wait between calls; later ones are dropped.
    static constexpr size_t kMaxContactEvents = 64;
    void takeContacts(std::vector<ContactEvent>& out);

    // Layer matrix (process-wide).
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool on);
    void resetLayers();
    // The layers that layer collides with, as a ray mask.
    uint32_t layerMaskFor(int layer) const;

    struct Impl;

  private:
    PhysicsWorld();
    void ensureSystem();
    Impl* impl_;
    uint64_t generation_ = 0;
};

// Helpers shared by the physics and vehicle code.
int collisionLayerOf(const PhysicsProxy& p);

}  // namespace engine
