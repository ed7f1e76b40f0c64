#pragma once
// Inside the physics world: what PhysicsWorld holds (the Bullet world, the proxies of bodies and
// colliders, the layer matrix, the pairs touching after the last step), shared by the world, its
// event dispatch (PhysicsEvents.cpp) and its queries (PhysicsQueries.cpp).
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

inline PhysicsProxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

inline bool isDynamic(const PhysicsProxy& p) {
    return p.kind == PhysicsProxy::Kind::Body && p.body && !p.body->isKinematic();
}

// Two colliders that touch, by their serials (lower first).
struct PairKey {
    uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// A pair as the last step left it: what the next step's exits and stays compare with.
struct PairBefore {
    Ref<Collider> a, b;
    bool trigger = false;
};

struct PhysicsWorld::Impl {
    PhysicsWorld* owner = nullptr;
    std::array<uint32_t, 32> matrix{};  // bit j of row i: layers i and j collide

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    std::vector<PhysicsListener*> listeners;
    std::map<PairKey, PairBefore> before;
    std::vector<ContactEvent> contactLog;  // touches begun, until taken
    bool dirty = false;
    bool used = false;  // something was simulated since the world was made
    bool systemAdded = false;
    bool stepping = false;  // inside Bullet: nothing may change the world

    Impl() { matrix.fill(0xFFFFFFFFu); }

    bool collide(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return true;
        return (matrix[static_cast<size_t>(a)] >> b) & 1u;
    }

    // Whether two simulated objects may touch at all (layers, triggers, statics, own parts).
    bool pairAllowed(const PhysicsProxy& a, const PhysicsProxy& b) const {
        if (&a == &b) return false;
        if (a.body && a.body == b.body) return false;  // a body and a trigger riding on it
        bool ta = a.kind == PhysicsProxy::Kind::Trigger, tb = b.kind == PhysicsProxy::Kind::Trigger;
        if (ta && tb) return false;
        if (!isDynamic(a) && !isDynamic(b)) {
            // Only a trigger meeting a kinematic body is reported between non-dynamic objects.
            bool ok = (ta && b.kind == PhysicsProxy::Kind::Body) ||
                      (tb && a.kind == PhysicsProxy::Kind::Body);
            if (!ok) return false;
        }
        return collide(collisionLayerOf(a), collisionLayerOf(b));
    }

    uint32_t maskFor(int layer) const {
        if (layer < 0 || layer > 31) return Physics::kAllLayers;
        return matrix[static_cast<size_t>(layer)];
    }

    void makeWorld();
    void dropWorld();
    PhysicsProxy* newProxy(PhysicsProxy::Kind kind);
    void destroyProxy(PhysicsProxy* p);
    void detachCollider(Collider* c);
    void removeFromWorld(PhysicsProxy* p);
    void rebuild(PhysicsProxy* p);
    void flush();
    void syncToBodies();
    void syncFromBodies();
    void collectAndDispatch();
};

}  // namespace engine
