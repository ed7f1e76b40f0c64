#pragma once
// The physics facade: the process-wide layer-collision matrix, ray casts and the world's reset.
//
// There is one physics world per process. It steps once per fixed step (0.02 s of game time),
// after every fixedUpdate of that step, inside EngineLoop's PhysicsStep phase:
//   colliders/bodies added or changed since the last step join the world → transforms of
//   kinematic, static and script-moved objects are copied to their bodies → vehicles apply
//   their input → Bullet steps → bodies are copied back to their transforms → the step's
//   trigger and contact hooks run (one entry per collider pair, exits first).
// Nothing changes the world inside Bullet: hooks run after the step, on the main thread, and
// may freely move, enable, disable or destroy objects.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, pointing back towards the ray's origin side
    float distance = 0.0f;   // from the origin, in metres
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    GameObject* gameObject() const;  // the collider's object
};

class Physics {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kGravity = -9.81f;  // m/s² along world Y

    // Switches collisions (and their hooks) between two layers off or back on. Process-wide:
    // it outlasts scene loads until switched again. Layers outside 0–31 are refused with a log.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    // Every pair collides again (tests, fresh start).
    static void resetLayerCollisions();

    // Sets the layer of an object and all its descendants.
    static void setLayerRecursively(GameObject& root, int layer);

    // The first collider along the ray within maxDistance whose layer is in layerMask (bit i =
    // layer i). Triggers are skipped unless hitTriggers. Sees colliders added this frame; bodies
    // are where the last step (or a Rigidbody call since) put them. A zero direction hits nothing.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask = kAllLayers);

    // Runs one physics step now, exactly as the frame's PhysicsStep phase does (benchmarks).
    static void simulate(float dt);

    // Drops every body and collider from the world and starts a fresh Bullet world, so runs
    // after it repeat bit for bit. Components that still hold bodies lose them (logged); normally
    // the world is already empty here because unloading a scene removes its bodies. The world
    // also renews itself whenever it has become empty.
    static void resetWorld();
    // Bodies plus static and trigger colliders currently simulated (tests, diagnostics).
    static int objectCount();
};

}  // namespace engine
