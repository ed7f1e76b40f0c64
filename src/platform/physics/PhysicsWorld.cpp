/*
 * Keeps one Bullet world in line with the engine's bodies and colliders. Registrations and changes
 * set a dirty flag, and flush, which each step and ray cast calls first, resolves the owner of
 * each collider and builds its PhysicsProxy. A step then copies transforms in, lets listeners act,
 * simulates, copies dynamic bodies back and compares the touching pairs with the last step's to
 * call hooks. Proxies own the Bullet bodies and compounds while colliders own their shapes, so a
 * body must leave the world before a shape it uses goes away.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HookGuard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// A contact point closer than this counts as touching (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 0.01f;
constexpr size_t kMaxPointsPerPair = 8;

// Bullet's contact-added hook, only for triangle meshes: smooths the normals at the seams
// between triangles so bodies slide over them. It changes the contact point only.
bool smoothMeshSeams(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                     const btCollisionObjectWrapper* w1, int partId1, int index1) {
    // Either object can be the mesh. Bullet wants the triangle's side first, with that side's part
    // and triangle index, so the arguments swap with it.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w0, w1, cp.m_partId0, index0);
    return true;
}

PhysicsProxy* proxyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

bool isDynamic(const PhysicsProxy& p) {
    return p.kind == PhysicsProxy::Kind::Body && p.body && !p.body->isKinematic();
}

int depthOf(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parent(); p; p = p->parent()) ++d;
    return d;
}

// The nearest Rigidbody on the collider's object or above it that is in the world.
Rigidbody* registeredBodyFor(Collider& c) {
    for (GameObject* g = &c.gameObject(); g; g = g->parent())
        for (auto* rb : g->getComponents<Rigidbody>())
            if (rb->proxy()) return rb;
    return nullptr;
}

// A mirrored object (scale -2) still needs a shape of size 2. The sign matters only in
// colliderPose, where it mirrors the centre offset.
glm::vec3 absScale(const GameObject& g) {
    return glm::abs(g.transform().lossyScale());
}

// World pose of a collider's shape: its object's pose, moved by the scaled centre offset.
btTransform colliderPose(Collider& c) {
    // A Bullet transform carries no scale, so the offset is scaled here. With position (0, 3, 0),
    // no rotation, centre (1, 0, 0) and scale (2, 1, 1), the shape sits at (2, 3, 0).
    const Transform& t = c.gameObject().transform();
    glm::quat r = t.rotation();
    glm::vec3 p = t.position() + r * (c.center() * t.lossyScale());
    return toBt(p, r);
}

// Bullet takes a body's origin as its centre of mass, so the frame sits there. centerOfMass is
// rotated but not scaled, and syncFromBodies must undo exactly this offset.
btTransform bodyFrame(Rigidbody& rb) {
    const Transform& t = rb.gameObject().transform();
    glm::quat r = t.rotation();
    return toBt(t.position() + r * rb.centerOfMass(), r);
}

// Holds two collider serials, the lower first. Ordering by serial gives the maps, and so the
// hooks, an order that does not depend on memory addresses.
struct PairKey {
    uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct PairNow {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    glm::vec3 relativeVelocity{0.0f};  // velocity of b relative to a
    std::vector<ContactPoint> points;  // normals point from b towards a
};

struct PairBefore {
    Ref<Collider> a, b;
    bool trigger = false;
};

}  // namespace

// Turns a Bullet contact or ray index into a collider. For a body it is the compound's child
// number, which matches this vector because rebuild adds children in the same order. Static and
// trigger proxies hold one collider, and their index may be a triangle number, so it is ignored.
// An index out of range, such as -1, falls back to the first collider.
Collider* PhysicsProxy::colliderAt(int index) const {
    if (colliders.empty()) return nullptr;
    if (kind != Kind::Body) return colliders.front();
    if (index < 0 || index >= static_cast<int>(colliders.size())) return colliders.front();
    return colliders[static_cast<size_t>(index)];
}

// A body's colliders all count as being on the layer of the Rigidbody's object, not on their own.
// A proxy with neither body nor collider gives layer 0.
int collisionLayerOf(const PhysicsProxy& p) {
    if (p.kind == PhysicsProxy::Kind::Body && p.body) return p.body->gameObject().layer();
    if (!p.colliders.empty()) return p.colliders.front()->gameObject().layer();
    return 0;
}

// bodies and colliders list what has been registered and own nothing; proxies own what Bullet
// simulates, and flush brings them in line with the lists. A registered collider may have no
// proxy, as when a mesh is refused on a dynamic body.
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
    bool dirty = false;
    bool used = false;  // something was simulated since the world was made
    bool systemAdded = false;
    bool stepping = false;  // inside Bullet: nothing may change the world

    Impl() { matrix.fill(0xFFFFFFFFu); }

    // Layers out of range collide with everything, which also keeps the index and shift valid.
    // Only row a is read, so the matrix must stay symmetric.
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

namespace {

class Dispatcher : public btCollisionDispatcher {
  public:
    Dispatcher(btCollisionConfiguration* c, const PhysicsWorld::Impl* w)
        : btCollisionDispatcher(c), w_(w) {}
    // Bullet asks this for its cached pairs during each step, so a layer change takes effect at
    // the next step without re-adding objects.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        auto *pa = proxyOf(a), *pb = proxyOf(b);
        return pa && pb && w_->pairAllowed(*pa, *pb);
    }
    // A manifold made before a layer change can still be listed, so the pair is checked again
    // before its contacts may push anything.
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsResponse(a, b)) return false;
        auto *pa = proxyOf(a), *pb = proxyOf(b);
        return pa && pb && w_->pairAllowed(*pa, *pb);
    }

  private:
    const PhysicsWorld::Impl* w_;
};

// Broadphase: two objects that can never move relative to each other never pair up.
class OverlapFilter : public btOverlapFilterCallback {
  public:
    // Replaces Bullet's group and mask test. The answer is kept in the pair cache while two
    // objects overlap, so it rests only on the kind and owning body, which do not change while a
    // proxy stays in the world. Layers can change at any time and are left to Dispatcher.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        // Triggers meet bodies only; static colliders never meet each other.
        if (a->kind != PhysicsProxy::Kind::Body && b->kind != PhysicsProxy::Kind::Body)
            return false;
        if (a->body && a->body == b->body) return false;
        return true;
    }
};

}  // namespace

// The world keeps plain pointers to the other parts, so it is made last. The pair record is
// cleared because pairs from an earlier world must not produce exits in this one.
void PhysicsWorld::Impl::makeWorld() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    // Several contact points per convex pair at once, so a box lands flat on a mesh triangle
    // instead of tipping on the single point a plain convex test gives.
    config->setConvexConvexMultipointIterations(3, 3);
    config->setPlaneConvexMultipointIterations(3, 3);
    dispatcher = std::make_unique<Dispatcher>(config.get(), this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<OverlapFilter>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(btVector3(0, Physics::kGravity, 0));
    world->setForceUpdateAllAabbs(false);
    // A Bullet global, not a setting of this world. Bullet calls it only for contacts where an
    // object carries CF_CUSTOM_MATERIAL_CALLBACK, which rebuild sets for triangle mesh shapes.
    gContactAddedCallback = smoothMeshSeams;
    used = false;
    before.clear();
    ++owner->generation_;
}

// The world goes first because its destructor still uses the broadphase and dispatcher. Both
// callers, flush and reset, arrive here with no proxies left.
void PhysicsWorld::Impl::dropWorld() {
    world.reset();
    solver.reset();
    filter.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

PhysicsProxy* PhysicsWorld::Impl::newProxy(PhysicsProxy::Kind kind) {
    auto p = std::make_unique<PhysicsProxy>();
    p->kind = kind;
    proxies.push_back(std::move(p));
    return proxies.back().get();
}

void PhysicsWorld::Impl::removeFromWorld(PhysicsProxy* p) {
    if (p->inWorld && world) world->removeRigidBody(p->bt);
    p->inWorld = false;
}

// p is dangling once this returns. Back pointers are cleared only where they still name p, since
// they may already lead to another proxy.
void PhysicsWorld::Impl::destroyProxy(PhysicsProxy* p) {
    removeFromWorld(p);
    for (Collider* c : p->colliders)
        if (c->proxy() == p) c->setProxy(nullptr);
    if (p->kind == PhysicsProxy::Kind::Body && p->body && p->body->proxy() == p)
        p->body->setProxy(nullptr);
    // The body goes before the compound it uses; the child shapes stay, as they belong to the
    // colliders.
    delete p->bt;
    delete p->compound;
    std::erase_if(proxies, [p](const std::unique_ptr<PhysicsProxy>& q) { return q.get() == p; });
}

// Parts a collider from its proxy and leaves the next flush to find it a new one. A body's proxy
// lives on, perhaps with no colliders; a static or trigger proxy exists for its one collider and
// is destroyed with the tie.
void PhysicsWorld::Impl::detachCollider(Collider* c) {
    PhysicsProxy* p = c->proxy();
    if (!p) return;
    c->setProxy(nullptr);
    if (p->kind == PhysicsProxy::Kind::Body) {
        // Out of the world until rebuilt: the compound may still point at the collider's shape.
        std::erase(p->colliders, c);
        removeFromWorld(p);
        p->needsRebuild = true;
    } else {
        destroyProxy(p);
    }
}

// Brings one proxy's Bullet body up to date and puts it into the world. It is taken out first, so
// shape and flags never change under an existing broadphase entry. An existing btRigidBody is
// reused and keeps its velocity; only a new one takes the pending velocities.
void PhysicsWorld::Impl::rebuild(PhysicsProxy* p) {
    removeFromWorld(p);
    p->needsRebuild = false;
    if (p->kind == PhysicsProxy::Kind::Body) {
        Rigidbody& rb = *p->body;
        // colliderAt relies on the compound's child numbers matching this order. Sorting by serial
        // also makes it independent of the order of registration.
        std::sort(p->colliders.begin(), p->colliders.end(),
                  [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
        btTransform frame = bodyFrame(rb);
        btTransform inv = frame.inverse();
        auto* compound = new btCompoundShape(true, static_cast<int>(p->colliders.size()));
        for (Collider* c : p->colliders) {
            btCollisionShape* s = c->shape(absScale(c->gameObject()));
            // Children are placed relative to the centre of mass. An unrotated body at (0, 1, 0)
            // with centerOfMass (0, -0.5, 0) has its frame at (0, 0.5, 0), so a collider posed at
            // (0, 1, 0) becomes a child at (0, 0.5, 0).
            compound->addChildShape(inv * colliderPose(*c), s);
        }
        bool fresh = !p->bt;
        if (fresh) {
            btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, compound);
            p->bt = new btRigidBody(info);
            p->bt->setUserPointer(p);
            rb.bumpGeneration();
        } else {
            p->bt->setCollisionShape(compound);
        }
        delete p->compound;
        p->compound = compound;
        p->bt->setWorldTransform(frame);
        p->bt->setInterpolationWorldTransform(frame);
        rb.applySettings();
        if (fresh) {
            // The product is taken per axis: a factor of (1, 0, 1) turns a pending (2, 3, 4) into
            // (2, 0, 4), so a locked axis starts at rest.
            p->bt->setLinearVelocity(toBt(rb.pendingVelocity()) * p->bt->getLinearFactor());
            p->bt->setAngularVelocity(toBt(rb.pendingAngularVelocity()) *
                                      p->bt->getAngularFactor());
        }
        world->addRigidBody(p->bt, 1, -1);
        rb.applySettings();  // Bullet sets the world's gravity on add
        const Transform& t = rb.gameObject().transform();
        p->syncedPos = t.position();
        p->syncedRot = t.rotation();
        p->synced = true;
        p->depth = depthOf(rb.gameObject());
    } else {
        Collider* c = p->colliders.front();
        btCollisionShape* s = c->shape(absScale(c->gameObject()));
        if (!p->bt) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s);
            p->bt = new btRigidBody(info);
            p->bt->setUserPointer(p);
        } else {
            p->bt->setCollisionShape(s);
        }
        btTransform pose = colliderPose(*c);
        p->bt->setWorldTransform(pose);
        p->bt->setInterpolationWorldTransform(pose);
        // Zero mass has already made Bullet set CF_STATIC_OBJECT, which a trigger must lose to
        // count as kinematic.
        int flags = p->bt->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (p->kind == PhysicsProxy::Kind::Trigger) {
            // Triggers follow their object every step, so Bullet treats them as kinematic.
            p->bt->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips pairs in which neither object is active, so a trigger has to stay awake
            // to notice a sleeping body inside it.
            p->bt->setActivationState(DISABLE_DEACTIVATION);
        } else {
            if (s->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
                flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
            p->bt->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        }
        p->bt->setFriction(0.6f);
        world->addRigidBody(p->bt, 1, -1);
        const Transform& t = c->gameObject().transform();
        p->syncedPos = t.position();
        p->syncedRot = t.rotation();
        p->syncedScale = absScale(c->gameObject());
        p->synced = true;
        p->depth = depthOf(c->gameObject());
    }
    p->inWorld = true;
    used = true;
}

// Works in passes: bodies get proxies first, because registeredBodyFor accepts only a body that
// has one, then colliders are assigned, then marked proxies are rebuilt, so a body that gains five
// colliders is rebuilt once. While Bullet is stepping it returns at once, and dirty stays set for
// a later call.
void PhysicsWorld::Impl::flush() {
    if (!dirty || stepping) return;
    dirty = false;
    if (!world) makeWorld();
    // used is false again after makeWorld, so a world that stays empty is not renewed at each
    // flush.
    if (proxies.empty() && used) {
        // Nothing left from the previous run: a fresh world makes the next run repeat exactly.
        dropWorld();
        makeWorld();
    }
    for (Rigidbody* rb : bodies) {
        if (rb->proxy()) continue;
        PhysicsProxy* p = newProxy(PhysicsProxy::Kind::Body);
        p->body = rb;
        p->needsRebuild = true;
        rb->setProxy(p);
    }
    for (Collider* c : colliders) {
        Rigidbody* owner = registeredBodyFor(*c);
        PhysicsProxy::Kind want;
        // A trigger never joins its body's compound. It keeps a proxy of its own and records the
        // body only so that the two do not meet.
        if (c->isTrigger()) {
            want = PhysicsProxy::Kind::Trigger;
        } else if (owner) {
            if (!c->canBeDynamic() && !owner->isKinematic()) {
                // The collider stays registered without a proxy, so a later flush that finds its
                // body kinematic can still take it in.
                if (c->proxy()) detachCollider(c);
                logWarn("physics", "{}: a triangle mesh cannot move with the dynamic body of {}",
                        c->gameObject().name(), owner->gameObject().name());
                continue;
            }
            want = PhysicsProxy::Kind::Body;
        } else {
            want = PhysicsProxy::Kind::Static;
        }
        PhysicsProxy* cur = c->proxy();
        // Already in the right place, though the proxy may still be marked and rebuilt below.
        // Comparing the owner catches a collider whose nearest body has changed.
        if (cur && cur->kind == want && (want == PhysicsProxy::Kind::Static || cur->body == owner))
            continue;
        if (cur) detachCollider(c);
        if (want == PhysicsProxy::Kind::Body) {
            PhysicsProxy* bp = owner->proxy();
            bp->colliders.push_back(c);
            removeFromWorld(bp);
            bp->needsRebuild = true;
            c->setProxy(bp);
        } else {
            PhysicsProxy* p = newProxy(want);
            p->colliders.push_back(c);
            p->body = want == PhysicsProxy::Kind::Trigger ? owner : nullptr;
            p->needsRebuild = true;
            c->setProxy(p);
        }
    }
    for (size_t i = 0; i < proxies.size(); ++i)
        if (proxies[i]->needsRebuild) rebuild(proxies[i].get());
    // Parents are written back before their children (a loose wheel under its car).
    std::stable_sort(proxies.begin(), proxies.end(),
                     [](const std::unique_ptr<PhysicsProxy>& x,
                        const std::unique_ptr<PhysicsProxy>& y) { return x->depth < y->depth; });
}

// Copies poses in before the step. A dynamic body is touched only when its object's pose differs
// from the last synced one, meaning that something other than physics moved it; it is then placed
// there and woken, and keeps its velocity.
void PhysicsWorld::Impl::syncToBodies() {
    for (auto& up : proxies) {
        PhysicsProxy* p = up.get();
        if (!p->inWorld) continue;
        if (p->kind == PhysicsProxy::Kind::Body) {
            Rigidbody& rb = *p->body;
            const Transform& t = rb.gameObject().transform();
            glm::vec3 pos = t.position();
            glm::quat rot = t.rotation();
            if (rb.isKinematic()) {
                // Only the world transform: Bullet derives the kinematic velocity from the move.
                p->bt->setWorldTransform(bodyFrame(rb));
            } else if (pos != p->syncedPos || rot != p->syncedRot) {
                btTransform f = bodyFrame(rb);
                p->bt->setWorldTransform(f);
                p->bt->setInterpolationWorldTransform(f);
                p->bt->activate(true);
                world->updateSingleAabb(p->bt);
            }
            p->syncedPos = pos;
            p->syncedRot = rot;
        } else {
            Collider& c = *p->colliders.front();
            // A trigger that grows or shrinks (a zone closing in) gets a shape of its new size
            // before the step, so its overlaps follow it without a gap.
            if (p->kind == PhysicsProxy::Kind::Trigger &&
                glm::any(glm::greaterThan(glm::abs(absScale(c.gameObject()) - p->syncedScale),
                                          glm::vec3(1e-4f) * (p->syncedScale + 1.0f)))) {
                // The tolerance grows with size: at scale 9 it is 0.0001 * (9 + 1) = 0.001.
                // rebuild also records the new pose and leaves the proxies vector alone, so the
                // loop can go on.
                rebuild(p);
                continue;
            }
            const Transform& t = c.gameObject().transform();
            glm::vec3 pos = t.position();
            glm::quat rot = t.rotation();
            if (pos == p->syncedPos && rot == p->syncedRot) continue;
            btTransform pose = colliderPose(c);
            p->bt->setWorldTransform(pose);
            // Bullet works out a kinematic object's speed from the gap between these two poses. A
            // trigger keeps that gap; a static collider must not seem to move.
            if (p->kind == PhysicsProxy::Kind::Static) p->bt->setInterpolationWorldTransform(pose);
            // makeWorld turned off bounds updates for inactive objects, so without this a moved
            // static collider would still be looked for at its old place.
            world->updateSingleAabb(p->bt);
            p->syncedPos = pos;
            p->syncedRot = rot;
        }
    }
}

void PhysicsWorld::Impl::syncFromBodies() {
    for (auto& up : proxies) {
        PhysicsProxy* p = up.get();
        if (!p->inWorld || p->kind != PhysicsProxy::Kind::Body || !isDynamic(*p)) continue;
        Rigidbody& rb = *p->body;
        const btTransform& f = p->bt->getWorldTransform();
        glm::quat rot = glm::normalize(toGlm(f.getRotation()));
        // Undoes bodyFrame: a frame at (0, 0.5, 0) with no rotation and centerOfMass (0, -0.5, 0)
        // puts the object at (0, 1, 0).
        glm::vec3 pos = toGlm(f.getOrigin()) - rot * rb.centerOfMass();
        Transform& t = rb.gameObject().transform();
        t.setPosition(pos);
        t.setRotation(rot);
        // Read back rather than taken from pos and rot, since going through a parent may change
        // the last bits. syncToBodies compares exactly and would take the difference for a move by
        // a script.
        p->syncedPos = t.position();
        p->syncedRot = t.rotation();
    }
}

namespace {

// Uses the velocities step saved before Bullet ran, because afterwards the solver has already
// taken away the impact speed. Spin counts too: turning at (0, 0, 2), a point 1 along x from the
// origin gains (0, 2, 0). Static colliders and triggers count as at rest.
glm::vec3 preVelocityAt(const PhysicsProxy& p, const glm::vec3& point) {
    if (p.kind != PhysicsProxy::Kind::Body) return glm::vec3(0.0f);
    return p.preLinear + glm::cross(p.preAngular, point - p.preOrigin);
}

// The components that hear about a collider: those on its object and on its body's object.
std::vector<Component*> listenersOf(Collider& c) {
    std::vector<Component*> out;
    GameObject& g = c.gameObject();
    for (auto& comp : g.components()) out.push_back(comp.get());
    // Skipped when the body is on the collider's own object, whose components would otherwise be
    // told twice.
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &g)
        for (auto& comp : rb->gameObject().components()) out.push_back(comp.get());
    return out;
}

template <class F>
void tell(Collider& self, const char* hook, F&& f) {
    for (Component* comp : listenersOf(self))
        if (comp->awoken() && comp->isActiveAndEnabled()) guardHook(*comp, hook, [&] { f(*comp); });
}

Collision collisionFor(Collider& other, const glm::vec3& relVel, std::vector<ContactPoint> points) {
    Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.relativeVelocity = relVel;
    c.contacts = std::move(points);
    return c;
}

}  // namespace

// First reads Bullet's manifolds into one entry per collider pair, then calls hooks; no manifold
// is read once hooks run, as they may change the world. A solid pair touching in steps 5 to 7 gets
// enter at 5, stay at 6 and 7, and exit at 8. A trigger pair gets no stay.
void PhysicsWorld::Impl::collectAndDispatch() {
    std::map<PairKey, PairNow> now;
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        PhysicsProxy* p0 = proxyOf(m->getBody0());
        PhysicsProxy* p1 = proxyOf(m->getBody1());
        // Listeners run between the step and this point and may have taken a body out of the
        // world.
        if (!p0 || !p1 || !p0->inWorld || !p1->inWorld) continue;
        if (!pairAllowed(*p0, *p1)) continue;  // the layers may have changed since
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = p0->colliderAt(pt.m_index0);
            Collider* c1 = p1->colliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            glm::vec3 onA = toGlm(pt.getPositionWorldOnA());
            glm::vec3 onB = toGlm(pt.getPositionWorldOnB());
            glm::vec3 normal = toGlm(pt.m_normalWorldOnB);  // from 1 towards 0
            PhysicsProxy *pa = p0, *pb = p1;
            // The lower serial becomes a, whichever order Bullet used, so a pair keeps its key
            // from step to step. The normal flips along and still points from b towards a.
            if (c0->serial() > c1->serial()) {
                std::swap(c0, c1);
                std::swap(pa, pb);
                normal = -normal;
            }
            PairNow& e = now[PairKey{c0->serial(), c1->serial()}];
            glm::vec3 point = 0.5f * (onA + onB);
            // The first point found sets the pair's velocity; later points, even from other
            // manifolds, only add contacts.
            if (!e.a) {
                e.a = c0;
                e.b = c1;
                e.trigger = c0->isTrigger() || c1->isTrigger();
                e.relativeVelocity = preVelocityAt(*pb, point) - preVelocityAt(*pa, point);
            }
            if (!e.trigger && e.points.size() < kMaxPointsPerPair)
                e.points.push_back(ContactPoint{point, normal});
        }
    }

    // Exits first (a car teleported from one trigger into another leaves before it enters).
    std::vector<PairBefore> exits;
    for (auto& [key, was] : before)
        if (!now.count(key)) exits.push_back(was);
    std::vector<std::pair<PairNow, bool>> current;  // bool: entered this step
    // Must be settled while before still holds the previous step's pairs.
    for (auto& [key, e] : now) current.emplace_back(e, before.count(key) == 0);

    std::map<PairKey, PairBefore> next;
    for (auto& [key, e] : now)
        next[key] = PairBefore{Ref<Collider>(e.a), Ref<Collider>(e.b), e.trigger};
    // Stored before any hook runs. A hook that resets the world clears this record, and storing it
    // afterwards would bring back pairs of the dropped world.
    before = std::move(next);

    for (PairBefore& x : exits) {
        Collider* a = x.a.get();
        Collider* b = x.b.get();
        // A collider that left the world (disabled, deactivated, destroyed) sends no exit.
        if (!a || !b || !a->proxy() || !b->proxy()) continue;
        if (x.trigger) {
            tell(*a, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*b); });
            // The Refs are tested again because the first side's hooks may have destroyed either
            // collider.
            if (x.b && x.a) tell(*b, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*a); });
        } else {
            Collision ca = collisionFor(*b, glm::vec3(0.0f), {});
            tell(*a, "onCollisionExit", [&](Component& c) { c.onCollisionExit(ca); });
            Collision cb = collisionFor(*a, glm::vec3(0.0f), {});
            if (x.b && x.a)
                tell(*b, "onCollisionExit", [&](Component& c) { c.onCollisionExit(cb); });
        }
    }
    for (auto& [e, entered] : current) {
        Ref<Collider> ra(e.a), rb(e.b);
        if (e.trigger) {
            if (!entered) continue;
            tell(*e.a, "onTriggerEnter", [&](Component& c) {
                if (rb) c.onTriggerEnter(*rb);
            });
            if (ra && rb)
                tell(*e.b, "onTriggerEnter", [&](Component& c) {
                    if (ra) c.onTriggerEnter(*ra);
                });
            continue;
        }
        // Each side sees the contact from its own end: normals point towards the listener's
        // collider and the velocity is the other's relative to it, so both are negated for b.
        std::vector<ContactPoint> flipped = e.points;
        for (auto& cp : flipped) cp.normal = -cp.normal;
        Collision forA = collisionFor(*e.b, e.relativeVelocity, e.points);
        Collision forB = collisionFor(*e.a, -e.relativeVelocity, std::move(flipped));
        if (entered) {
            tell(*e.a, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(forA); });
            if (ra && rb)
                tell(*e.b, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(forB); });
        } else {
            tell(*e.a, "onCollisionStay", [&](Component& c) { c.onCollisionStay(forA); });
            if (ra && rb)
                tell(*e.b, "onCollisionStay", [&](Component& c) { c.onCollisionStay(forB); });
        }
    }
}

// --- PhysicsWorld -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(new Impl) {
    impl_->owner = this;
}

PhysicsWorld& PhysicsWorld::get() {
    // Never destroyed: components torn down at process exit still find it.
    static PhysicsWorld* w = new PhysicsWorld();
    w->ensureSystem();
    return *w;
}

void PhysicsWorld::ensureSystem() {
    if (impl_->systemAdded) return;
    impl_->systemAdded = true;
    EngineLoop::addSystem(EngineLoop::Phase::PhysicsStep, [this] { step(Time::fixedDeltaTime()); });
}

void PhysicsWorld::addBody(Rigidbody* rb) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), rb) != impl_->bodies.end()) return;
    impl_->bodies.push_back(rb);
    impl_->dirty = true;
}

// The body's colliders are let go but stay registered, so the next flush gives them to the nearest
// body above or makes them static.
void PhysicsWorld::removeBody(Rigidbody* rb) {
    std::erase(impl_->bodies, rb);
    if (PhysicsProxy* p = rb->proxy()) {
        for (Collider* c : p->colliders) c->setProxy(nullptr);
        p->colliders.clear();
        impl_->destroyProxy(p);
    }
    rb->setProxy(nullptr);
    // Triggers riding on this body and colliders that move to another owner re-resolve.
    for (auto& p : impl_->proxies)
        if (p->kind == PhysicsProxy::Kind::Trigger && p->body == rb) {
            // Cleared now because the trigger's proxy lives on and would otherwise keep a pointer
            // to a body that may be destroyed.
            p->body = nullptr;
            impl_->removeFromWorld(p.get());
            p->needsRebuild = true;
        }
    impl_->dirty = true;
}

// Keeps the btRigidBody, so its velocity carries through the rebuild; until the next flush it is
// out of the world.
void PhysicsWorld::bodyChanged(Rigidbody* rb) {
    if (PhysicsProxy* p = rb->proxy()) {
        impl_->removeFromWorld(p);
        p->needsRebuild = true;
    }
    impl_->dirty = true;
}

void PhysicsWorld::addCollider(Collider* c) {
    if (std::find(impl_->colliders.begin(), impl_->colliders.end(), c) != impl_->colliders.end())
        return;
    impl_->colliders.push_back(c);
    impl_->dirty = true;
}

// The collider must still exist here. Detaching at once, not at the next flush, takes a body whose
// compound uses its shape out of the world in time.
void PhysicsWorld::removeCollider(Collider* c) {
    std::erase(impl_->colliders, c);
    impl_->detachCollider(c);
    impl_->dirty = true;
}

void PhysicsWorld::colliderChanged(Collider* c) {
    if (!c->registered()) return;
    // Rebuilt from scratch; the trigger flag may also move it to another kind of proxy.
    impl_->detachCollider(c);
    impl_->dirty = true;
}

void PhysicsWorld::flush() {
    impl_->flush();
}

// The order matters: listeners act on bodies already placed at their objects' poses, pre-step
// velocities are saved after listeners may have changed them, and hooks come last, when transforms
// hold the new poses. With no proxies, the pair record is dropped without exits.
void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    w.flush();
    if (!w.world || w.proxies.empty()) {
        w.before.clear();
        return;
    }
    w.syncToBodies();
    // Walks a copy, as a listener may add or remove listeners; the search skips one that was
    // removed in the meantime.
    std::vector<PhysicsListener*> ls = w.listeners;
    for (PhysicsListener* l : ls)
        if (std::find(w.listeners.begin(), w.listeners.end(), l) != w.listeners.end())
            l->beforePhysicsStep(dt);
    for (auto& p : w.proxies) {
        if (p->kind != PhysicsProxy::Kind::Body || !p->inWorld) continue;
        p->preLinear = toGlm(p->bt->getLinearVelocity());
        p->preAngular = toGlm(p->bt->getAngularVelocity());
        p->preOrigin = toGlm(p->bt->getWorldTransform().getOrigin());
    }
    w.stepping = true;
    // With a sub-step limit of 0, Bullet takes one step of exactly dt instead of saving up time
    // and interpolating.
    w.world->stepSimulation(dt, 0, dt);
    w.stepping = false;
    w.syncFromBodies();
    ls = w.listeners;
    for (PhysicsListener* l : ls)
        if (std::find(w.listeners.begin(), w.listeners.end(), l) != w.listeners.end())
            l->afterPhysicsStep(dt);
    w.collectAndDispatch();
}

// Proxies are destroyed while their world still exists, so each body is removed from it before
// being deleted.
void PhysicsWorld::reset() {
    Impl& w = *impl_;
    if (!w.proxies.empty())
        logInfo("physics", "world reset with {} objects still in it; they leave it",
                w.proxies.size());
    while (!w.proxies.empty()) w.destroyProxy(w.proxies.back().get());
    // Components keep their registration; they join the fresh world at the next step.
    w.dirty = true;
    if (w.world) w.dropWorld();
    w.makeWorld();
}

int PhysicsWorld::objectCount() const {
    int n = 0;
    for (auto& p : impl_->proxies)
        if (p->inWorld) ++n;
    return n;
}

// Makes an empty world if there is none, but does not flush. The pointer is good only until reset
// or flush next renews the world.
btDiscreteDynamicsWorld* PhysicsWorld::bullet() {
    if (!impl_->world) impl_->makeWorld();
    return impl_->world.get();
}

void PhysicsWorld::addListener(PhysicsListener* l) {
    if (std::find(impl_->listeners.begin(), impl_->listeners.end(), l) == impl_->listeners.end())
        impl_->listeners.push_back(l);
}

void PhysicsWorld::removeListener(PhysicsListener* l) {
    std::erase(impl_->listeners, l);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return impl_->collide(a, b);
}

// Both layers must be 0-31, which Physics::ignoreLayerCollision checks. Switching 3 and 5 off
// clears bit 5 of row 3 and bit 3 of row 5, which keeps the matrix symmetric.
void PhysicsWorld::setLayersCollide(int a, int b, bool on) {
    auto& m = impl_->matrix;
    if (on) {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

void PhysicsWorld::resetLayers() {
    impl_->matrix.fill(0xFFFFFFFFu);
}

uint32_t PhysicsWorld::layerMaskFor(int layer) const {
    return impl_->maskFor(layer);
}

namespace {

// Finds the closest hit in two ways that share m_closestHitFraction: boxes are tested in
// needsCollision, which Bullet calls for each candidate object, and other shapes come back through
// addSingleResult. Both record hits through take, so the nearer one wins.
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
        // Triggers riding on the ignored proxy's body are left out as well.
        if (ignore && ignore->body && p->body == ignore->body) return false;
        if (!triggers && p->kind == PhysicsProxy::Kind::Trigger) return false;
        int layer = collisionLayerOf(*p);
        return (mask >> layer) & 1u;
    }
    // Fraction 0 is the ray's start and 1 its end. A farther hit is refused, while an equally near
    // one replaces the hit already held.
    void take(const btCollisionObject* o, PhysicsProxy* p, int index, btScalar fraction,
              const btVector3& n) {
        Collider* c = p->colliderAt(index);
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
        return s;
    }
    // Boxes are tested here, exactly, and kept from Bullet's iterative ray test, which misses or
    // drifts by centimetres on large boxes (a ground slab). Other shapes go on to Bullet.
    bool needsCollision(btBroadphaseProxy* bp) const override {
        auto* self = const_cast<RayCallback*>(this);
        auto* o = static_cast<const btCollisionObject*>(bp->m_clientObject);
        auto* p = proxyOf(o);
        if (!accepts(p)) return false;
        const btCollisionShape* s = o->getCollisionShape();
        btScalar f;
        btVector3 n;
        if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (exactBoxHit(o, -1, f, n)) self->take(o, p, -1, f, n);
            return false;
        }
        // For a box and a sphere in one compound, the box is settled here and true is returned for
        // the sphere's sake; addSingleResult then drops Bullet's own result for the box.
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
        // In the box's own axes each pair of faces bounds a plain interval. With half extent 1 and
        // a ray from x = -3 to 7, a is -3 and d is 10, so it enters at 0.2 and leaves at 0.4. If y
        // and z stay inside, the fraction is 0.2 and the normal points along -x.
        btVector3 a = inv * from, d = inv * to - a;
        btScalar t0 = 0, t1 = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these two faces never crosses them, and dividing by d would be
            // meaningless; it either runs between them or misses.
            if (std::abs(d[i]) < 1e-9f) {
                if (a[i] < -half[i] || a[i] > half[i]) return false;
                continue;
            }
            btScalar ta = (-half[i] - a[i]) / d[i], tb = (half[i] - a[i]) / d[i];
            btScalar s = -1;
            if (ta > tb) {
                std::swap(ta, tb);
                s = 1;
            }
            // The latest entry over the three axes is where the ray gets into the box, and its
            // axis names the face hit. If that comes after the earliest exit, the ray misses.
            if (ta > t0) {
                t0 = ta;
                axis = i;
                sign = s;
            }
            t1 = std::min(t1, tb);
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
        // For a body's compound the index is the child number, but for a mesh it is a triangle
        // number, which must not be used to pick a child shape.
        int child = p && p->kind == PhysicsProxy::Kind::Body ? index : -1;
        if (!p || childShape(r.m_collisionObject, child)->getShapeType() == BOX_SHAPE_PROXYTYPE)
            return m_closestHitFraction;  // boxes were done exactly in needsCollision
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
    // The negated comparisons also refuse a direction or distance that is NaN.
    if (!(len > 1e-6f) || !(maxDistance > 0.0f)) return false;
    // Must come before bullet(), because flush may replace the world.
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
    if (!cb.collider) return false;
    if (hit) {
        hit->point = toGlm(cb.point);
        hit->normal = glm::normalize(toGlm(cb.normal));
        // dir has length 1, so the fraction scales maxDistance directly: 0.25 of a 40 m ray is 10
        // m, however long direction was.
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = cb.collider;
        hit->rigidbody = cb.proxy && cb.proxy->kind == PhysicsProxy::Kind::Body
                             ? cb.proxy->body
                             : cb.collider->attachedRigidbody();
    }
    return true;
}

}  // namespace engine
