// What the physics world answers about itself: ray casts against the simulated shapes, with
// the layer mask and triggers as the caller asks.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Collects the nearest hit of one ray. Bullet asks needsCollision about each candidate object:
// boxes are settled there, and other shapes go through Bullet's own test and come back in
// addSingleResult. Both routes end in take(), which keeps the closest.
struct RayCallback : btCollisionWorld::RayResultCallback {
    uint32_t mask = Physics::kAllLayers;
    bool triggers = false;
    const PhysicsProxy* ignore = nullptr;
    btVector3 normal, point;
    Collider* collider = nullptr;
    PhysicsProxy* proxy = nullptr;
    btVector3 from, to;

    bool accepts(const PhysicsProxy* p) const {
        if (!p || p == ignore || !p->inWorld) return false;
        // Skips the other proxies of the ignored body. The null check matters: without it,
        // ignoring a proxy that has no body would ignore every other bodiless one too.
        if (ignore && ignore->body && p->body == ignore->body) return false;
        if (!triggers && p->kind == PhysicsProxy::Kind::Trigger) return false;
        int layer = collisionLayerOf(*p);
        // Layer 3 needs bit 3, so mask 8 accepts it and mask 4 does not.
        return (mask >> layer) & 1u;
    }
    void take(const btCollisionObject* o, PhysicsProxy* p, int index, btScalar fraction,
              const btVector3& n) {
        Collider* c = p->colliderAt(index);
        // The fraction runs from 0 at the ray's start to 1 at its end. On a tie the later hit
        // replaces the earlier one.
        if (!c || fraction > m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_collisionObject = o;
        normal = n;
        point.setInterpolate3(from, to, fraction);
        collider = c;
        proxy = p;
    }
    static const btCollisionShape* childShape(const btCollisionObject* o, int index) {
        const btCollisionShape* s = o->getCollisionShape();
        if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && index >= 0) {
            auto* compound = static_cast<const btCompoundShape*>(s);
            if (index < compound->getNumChildShapes()) return compound->getChildShape(index);
        }
        // A negative or out-of-range index falls back to the object's whole shape.
        return s;
    }
    // Boxes are tested here, exactly, and kept from Bullet's iterative ray test, which misses or
    // drifts by centimetres on large boxes (a ground slab). Other shapes go on to Bullet.
    bool needsCollision(btBroadphaseProxy* bp) const override {
        // Bullet declares this method const, but a box hit has to be recorded here. The callback
        // object in raycast() is not const, so the cast is legal.
        auto* self = const_cast<RayCallback*>(this);
        auto* o = static_cast<const btCollisionObject*>(bp->m_clientObject);
        auto* p = proxyOf(o);
        if (!accepts(p)) return false;
        const btCollisionShape* s = o->getCollisionShape();
        btScalar f;
        btVector3 n;
        if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (exactBoxHit(o, -1, f, n)) self->take(o, p, -1, f, n);
            // False on a hit as well, since the result is already stored and Bullet must not test
            // the box again.
            return false;
        }
        if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(s);
            bool others = false;
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) {
                    others = true;
                    continue;
                }
                if (exactBoxHit(o, i, f, n)) self->take(o, p, i, f, n);
            }
            // A compound mixing boxes and other shapes still goes to Bullet for the others; its
            // boxes are then dropped in addSingleResult.
            return others;
        }
        return true;
    }
    // Bullet's iterative ray test drifts by centimetres on large boxes (a ground slab); boxes
    // get the exact slab test instead. False when the ray misses the box.
    bool exactBoxHit(const btCollisionObject* o, int index, btScalar& fraction,
                     btVector3& n) const {
        const btCollisionShape* shape = o->getCollisionShape();
        btTransform pose = o->getWorldTransform();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            if (index < 0 || index >= compound->getNumChildShapes()) return false;
            pose = pose * compound->getChildTransform(index);
            shape = compound->getChildShape(index);
        }
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btTransform inv = pose.inverse();
        // The ray in the box's own axes. d spans the whole ray, so the t values below are directly
        // fractions of it.
        btVector3 a = inv * from, d = inv * to - a;
        btScalar t0 = 0, t1 = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: the ray is either outside them all along or not
            // limited by them, and dividing by d would blow up.
            if (std::abs(d[i]) < 1e-9f) {
                if (a[i] < -half[i] || a[i] > half[i]) return false;
                continue;
            }
            btScalar ta = (-half[i] - a[i]) / d[i], tb = (half[i] - a[i]) / d[i];
            // Entering by the low face gives a negative normal, by the high face a positive one.
            // With half 1, a 5 and d -10, ta is 0.6 and tb 0.4; they swap, so the ray enters at
            // 0.4 with sign +1.
            btScalar s = -1;
            if (ta > tb) {
                std::swap(ta, tb);
                s = 1;
            }
            if (ta > t0) {
                t0 = ta;
                axis = i;
                sign = s;
            }
            t1 = std::min(t1, tb);
            // The ray leaves one pair of faces before it enters another, so it passes beside the
            // box.
            if (t0 > t1) return false;
        }
        if (axis < 0) return false;  // a ray starting inside a box does not hit it
        btVector3 local(0, 0, 0);
        local[axis] = sign;
        fraction = t0;
        n = pose.getBasis() * local;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        auto* p = proxyOf(r.m_collisionObject);
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int child = p && p->kind == PhysicsProxy::Kind::Body ? index : -1;
        if (!p || childShape(r.m_collisionObject, child)->getShapeType() == BOX_SHAPE_PROXYTYPE)
            return m_closestHitFraction;  // boxes were done exactly in needsCollision
        // Only the rotation is applied, as a normal has no position.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        take(r.m_collisionObject, p, index, r.m_hitFraction, n);
        return m_closestHitFraction;
    }
};

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, uint32_t layerMask, bool hitTriggers,
                           const PhysicsProxy* ignore) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused as well.
    if (!(len > 1e-6f) || !(maxDistance > 0.0f)) return false;
    flush();
    btDiscreteDynamicsWorld* w = bullet();
    glm::vec3 dir = direction / len;
    RayCallback cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.ignore = ignore;
    cb.from = toBt(origin);
    cb.to = toBt(origin + dir * maxDistance);
    w->rayTest(cb.from, cb.to, cb);
    // On a miss the caller's hit is left as it was.
    if (!cb.collider) return false;
    if (hit) {
        hit->point = toGlm(cb.point);
        hit->normal = glm::normalize(toGlm(cb.normal));
        // The direction was normalised, so this is in metres: fraction 0.2 of maxDistance 50 is
        // 10, however long the direction passed in.
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = cb.collider;
        // A static or trigger proxy may still sit under an enabled Rigidbody, so the hierarchy is
        // searched for those.
        hit->rigidbody = cb.proxy && cb.proxy->kind == PhysicsProxy::Kind::Body
                             ? cb.proxy->body
                             : cb.collider->attachedRigidbody();
    }
    return true;
}

}  // namespace engine
