/*
 * Mirrors registered Rigidbody and Collider components into a single Bullet world and advances it.
 * Calls that add, remove or change a component update the lists and take affected objects out of
 * the world, but putting objects back waits for a flush. The flush gives each body a proxy, sorts
 * colliders into body, static or trigger proxies and rebuilds the marked ones. A step flushes,
 * copies transforms to Bullet, simulates, copies dynamic bodies back and then dispatches events.
 * Proxies and components point at each other with raw pointers, so whoever drops one side must
 * clear the other.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Bullet's contact-added hook, only for triangle meshes: smooths the normals at the seams
// between triangles so bodies slide over them. It changes the contact point only.
bool smoothMeshSeams(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                     const btCollisionObjectWrapper* w1, int partId1, int index1) {
    // The edge utility wants the triangle's wrapper first, with the part and index of that same
    // side. Either object may be the triangle, so the arguments swap with it.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w0, w1, cp.m_partId0, index0);
    return true;
}

// A root object has depth 0, its child 1 and its grandchild 2.
int depthOf(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parent(); p; p = p->parent()) ++d;
    return d;
}

// The nearest Rigidbody on the collider's object or above it that is in the world.
Rigidbody* registeredBodyFor(Collider& c) {
    // The search starts at the collider's own object, so a body there wins over one on a parent.
    // Bodies without a proxy are passed over, which is why flush makes the body proxies before it
    // asks this.
    for (GameObject* g = &c.gameObject(); g; g = g->parent())
        for (auto* rb : g->getComponents<Rigidbody>())
            if (rb->proxy()) return rb;
    return nullptr;
}

// Shapes are built from positive sizes, so a mirrored object (scale -2) gets the shape of scale 2.
glm::vec3 absScale(const GameObject& g) {
    return glm::abs(g.transform().lossyScale());
}

// World pose of a collider's shape: its object's pose, moved by the scaled centre offset.
btTransform colliderPose(Collider& c) {
    const Transform& t = c.gameObject().transform();
    glm::quat r = t.rotation();
    // The offset uses the signed scale: a centre of (0, 1, 0) at scale 2 lies 2 above the object
    // along its own up axis, and at scale -2 it lies 2 below.
    glm::vec3 p = t.position() + r * (c.center() * t.lossyScale());
    return toBt(p, r);
}

// Bullet puts a body's origin at its centre of mass, so the frame is the object's pose shifted by
// that rotated offset. The offset is not scaled, and syncFromBodies subtracts exactly the same
// amount; change both together.
btTransform bodyFrame(Rigidbody& rb) {
    const Transform& t = rb.gameObject().transform();
    glm::quat r = t.rotation();
    return toBt(t.position() + r * rb.centerOfMass(), r);
}

}  // namespace

// Statics and triggers hold one collider, so the index counts only for bodies. An index out of
// range, such as -1, gives the first collider, and a proxy with no colliders gives null.
Collider* PhysicsProxy::colliderAt(int index) const {
    if (colliders.empty()) return nullptr;
    if (kind != Kind::Body) return colliders.front();
    if (index < 0 || index >= static_cast<int>(colliders.size())) return colliders.front();
    return colliders[static_cast<size_t>(index)];
}

// A body's own object decides the layer for all its colliders, whatever layers their child objects
// have. A proxy with neither body nor collider counts as layer 0.
int collisionLayerOf(const PhysicsProxy& p) {
    if (p.kind == PhysicsProxy::Kind::Body && p.body) return p.body->gameObject().layer();
    if (!p.colliders.empty()) return p.colliders.front()->gameObject().layer();
    return 0;
}

namespace {

// Applies the pairing rules when Bullet processes overlapping pairs. They are asked again on each
// pass, so a changed layer matrix takes effect on pairs that already overlap, which the broadphase
// filter alone could not do.
class Dispatcher : public btCollisionDispatcher {
  public:
    Dispatcher(btCollisionConfiguration* c, const PhysicsWorld::Impl* w)
        : btCollisionDispatcher(c), w_(w) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        auto *pa = proxyOf(a), *pb = proxyOf(b);
        // An object without a proxy as its user pointer is refused here, so it collides with
        // nothing.
        return pa && pb && w_->pairAllowed(*pa, *pb);
    }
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
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // Left to the dispatcher, which makes the final decision about objects without a proxy.
        if (!a || !b) return true;
        // Triggers meet bodies only; static colliders never meet each other.
        if (a->kind != PhysicsProxy::Kind::Body && b->kind != PhysicsProxy::Kind::Body)
            return false;
        // A trigger riding on a body carries that body's pointer, so the two never pair. Bullet
        // asks only when two boxes start to overlap, so a proxy has to leave the world before its
        // kind or owner changes.
        if (a->body && a->body == b->body) return false;
        return true;
    }
};

}  // namespace

// Builds the parts in order of dependence, since the world keeps plain pointers to the others.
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
    // Bullet then refreshes the bounding boxes of active objects only. Code that moves a sleeping
    // or static object must call updateSingleAabb itself, as syncToBodies does.
    world->setForceUpdateAllAabbs(false);
    // This hook is global to Bullet, but it fires only for objects with the custom material flag,
    // which rebuild sets on static triangle meshes.
    gContactAddedCallback = smoothMeshSeams;
    used = false;
    // Pairs remembered from an earlier world must not be compared with the first step of this one.
    before.clear();
    // Tells holders of Bullet actions that the world they registered with is gone.
    ++owner->generation_;
}

// Frees in the reverse order of makeWorld, so nothing outlives a part it points to. Both callers
// make sure that no proxies are left first, because the world also points at their bodies.
void PhysicsWorld::Impl::dropWorld() {
    world.reset();
    solver.reset();
    filter.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

// The returned pointer stays valid while the list grows or is sorted, since only the owning
// pointers move.
PhysicsProxy* PhysicsWorld::Impl::newProxy(PhysicsProxy::Kind kind) {
    auto p = std::make_unique<PhysicsProxy>();
    p->kind = kind;
    proxies.push_back(std::move(p));
    return proxies.back().get();
}

// Keeps the Bullet body alive, so it can be added again later with its velocity. A second call
// does nothing.
void PhysicsWorld::Impl::removeFromWorld(PhysicsProxy* p) {
    if (p->inWorld && world) world->removeRigidBody(p->bt);
    p->inWorld = false;
}

// Frees a proxy and everything it owns; the pointer is dead afterwards. Back pointers are cleared
// only where they still name this proxy, so a component that already moved to another one keeps
// it.
void PhysicsWorld::Impl::destroyProxy(PhysicsProxy* p) {
    removeFromWorld(p);
    for (Collider* c : p->colliders)
        if (c->proxy() == p) c->setProxy(nullptr);
    if (p->kind == PhysicsProxy::Kind::Body && p->body && p->body->proxy() == p)
        p->body->setProxy(nullptr);
    // The body goes before the compound it uses. The child shapes come from the colliders and are
    // not freed here.
    delete p->bt;
    delete p->compound;
    std::erase_if(proxies, [p](const std::unique_ptr<PhysicsProxy>& q) { return q.get() == p; });
}

// Unhooks a collider from its proxy at once. A body loses one child and waits for a rebuild, while
// a static or trigger proxy has no other collider and is destroyed. The dirty flag is left to the
// callers; flush needs none, as it rebuilds marked proxies later in the same pass.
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

// Makes or refreshes the Bullet object of a proxy and puts it into the world. It leaves the world
// first, because shape, flags and mass must not change under Bullet's cached pairs.
void PhysicsWorld::Impl::rebuild(PhysicsProxy* p) {
    removeFromWorld(p);
    p->needsRebuild = false;
    if (p->kind == PhysicsProxy::Kind::Body) {
        Rigidbody& rb = *p->body;
        // Child indices in the compound must match this list, as colliderAt looks colliders up by
        // index. Sorting by serial also makes the order independent of when each collider joined.
        std::sort(p->colliders.begin(), p->colliders.end(),
                  [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
        btTransform frame = bodyFrame(rb);
        btTransform inv = frame.inverse();
        auto* compound = new btCompoundShape(true, static_cast<int>(p->colliders.size()));
        for (Collider* c : p->colliders) {
            btCollisionShape* s = c->shape(absScale(c->gameObject()));
            // Children are stored relative to the body frame: with an unrotated frame at x = 10, a
            // collider at x = 12 becomes a child at x = 2.
            compound->addChildShape(inv * colliderPose(*c), s);
        }
        bool fresh = !p->bt;
        if (fresh) {
            btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, compound);
            p->bt = new btRigidBody(info);
            p->bt->setUserPointer(p);
            rb.bumpGeneration();
        } else {
            // The new compound goes in before the old one is deleted below, so the body never
            // points at a freed shape.
            p->bt->setCollisionShape(compound);
        }
        delete p->compound;
        p->compound = compound;
        p->bt->setWorldTransform(frame);
        // Both poses are set alike, so Bullet does not take the jump for movement.
        p->bt->setInterpolationWorldTransform(frame);
        // Needed before adding, since Bullet sorts bodies by their static and kinematic flags, and
        // before the velocities below, which read the axis factors set here.
        rb.applySettings();
        if (fresh) {
            // Only a new body takes the pending velocity; a rebuilt one keeps its own. The factor
            // drops frozen axes: (3, 2, 0) with X frozen starts as (0, 2, 0).
            p->bt->setLinearVelocity(toBt(rb.pendingVelocity()) * p->bt->getLinearFactor());
            p->bt->setAngularVelocity(toBt(rb.pendingAngularVelocity()) *
                                      p->bt->getAngularFactor());
        }
        // Everything shares one group and a full mask, so pairing is decided by OverlapFilter and
        // the dispatcher, not by Bullet's groups.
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
        // Flags are cleared first because a reused Bullet object still carries those of its last
        // build.
        int flags = p->bt->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (p->kind == PhysicsProxy::Kind::Trigger) {
            // Triggers follow their object every step, so Bullet treats them as kinematic.
            p->bt->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // A sleeping trigger could miss overlaps, as Bullet skips pairs in which both sides
            // are inactive.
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
        // syncToBodies compares a trigger's scale with this to decide on a new shape.
        p->syncedScale = absScale(c->gameObject());
        p->synced = true;
        p->depth = depthOf(c->gameObject());
    }
    p->inWorld = true;
    used = true;
}

void PhysicsWorld::Impl::flush() {
    // During a step the dirty flag stays set, so the changes wait for the next flush.
    if (!dirty || stepping) return;
    dirty = false;
    if (!world) makeWorld();
    if (proxies.empty() && used) {
        // Nothing left from the previous run: a fresh world makes the next run repeat exactly.
        dropWorld();
        makeWorld();
    }
    // Bodies come before colliders, because registeredBodyFor accepts only bodies that already
    // have a proxy.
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
        if (c->isTrigger()) {
            want = PhysicsProxy::Kind::Trigger;
        } else if (owner) {
            // A mesh may ride on a kinematic body but not on a dynamic one. It then stays out of
            // the world, and each later flush with changes tries it again.
            if (!c->canBeDynamic() && !owner->isKinematic()) {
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
        // An unchanged collider keeps its proxy. Statics have no owner, so their kind alone is
        // compared.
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
            // The owner is stored so that the trigger ignores the body it rides on.
            p->body = want == PhysicsProxy::Kind::Trigger ? owner : nullptr;
            p->needsRebuild = true;
            c->setProxy(p);
        }
    }
    // Runs after all colliders are assigned, so a body that gained several of them is rebuilt
    // once.
    for (size_t i = 0; i < proxies.size(); ++i)
        if (proxies[i]->needsRebuild) rebuild(proxies[i].get());
    // Parents are written back before their children (a loose wheel under its car).
    std::stable_sort(proxies.begin(), proxies.end(),
                     [](const std::unique_ptr<PhysicsProxy>& x,
                        const std::unique_ptr<PhysicsProxy>& y) { return x->depth < y->depth; });
}

// Copies object poses into Bullet before a step. Kinematic bodies are written every time, the rest
// only when the pose differs from the last sync, which means something other than the simulation
// moved them.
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
                // A moved dynamic body is teleported: both poses are set so the jump adds no
                // velocity, it is woken, and its box is refreshed at once.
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
                // The tolerance grows with size: at scale 1 a change must exceed 0.0002, at scale
                // 9 0.001. The rebuild also applies the current pose, so nothing is left to do for
                // this proxy.
                rebuild(p);
                continue;
            }
            const Transform& t = c.gameObject().transform();
            glm::vec3 pos = t.position();
            glm::quat rot = t.rotation();
            if (pos == p->syncedPos && rot == p->syncedRot) continue;
            btTransform pose = colliderPose(c);
            p->bt->setWorldTransform(pose);
            // A trigger keeps its old interpolation pose, as Bullet advances that itself for
            // kinematic objects.
            if (p->kind == PhysicsProxy::Kind::Static) p->bt->setInterpolationWorldTransform(pose);
            world->updateSingleAabb(p->bt);
            p->syncedPos = pos;
            p->syncedRot = rot;
        }
    }
}

// Writes simulated poses back for dynamic bodies only; kinematic ones are driven by their objects.
void PhysicsWorld::Impl::syncFromBodies() {
    for (auto& up : proxies) {
        PhysicsProxy* p = up.get();
        if (!p->inWorld || p->kind != PhysicsProxy::Kind::Body || !isDynamic(*p)) continue;
        Rigidbody& rb = *p->body;
        const btTransform& f = p->bt->getWorldTransform();
        glm::quat rot = glm::normalize(toGlm(f.getRotation()));
        // Undoes bodyFrame: an unrotated Bullet origin at height 1.5 with a centre of mass at 0.5
        // puts the object at height 1.
        glm::vec3 pos = toGlm(f.getOrigin()) - rot * rb.centerOfMass();
        Transform& t = rb.gameObject().transform();
        t.setPosition(pos);
        t.setRotation(rot);
        // Read back from the transform instead of reusing pos and rot, since storing a pose under
        // a parent can round it. A tiny difference would look like a script's move in the next
        // syncToBodies.
        p->syncedPos = t.position();
        p->syncedRot = t.rotation();
    }
}
// --- PhysicsWorld -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(new Impl) {
    // makeWorld raises the generation through this pointer. The Bullet world itself is made later,
    // on the first flush, reset or bullet() call that needs it.
    impl_->owner = this;
}

PhysicsWorld& PhysicsWorld::get() {
    // Never destroyed: components torn down at process exit still find it.
    static PhysicsWorld* w = new PhysicsWorld();
    w->ensureSystem();
    return *w;
}

void PhysicsWorld::ensureSystem() {
    // The step is registered once per process, however often get() runs.
    if (impl_->systemAdded) return;
    impl_->systemAdded = true;
    EngineLoop::addSystem(EngineLoop::Phase::PhysicsStep, [this] { step(Time::fixedDeltaTime()); });
}

// A repeated add is ignored. The body gets its proxy in the next flush.
void PhysicsWorld::addBody(Rigidbody* rb) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), rb) != impl_->bodies.end()) return;
    impl_->bodies.push_back(rb);
    impl_->dirty = true;
}

// Removes the body at once. Its colliders stay registered without a proxy, and the next flush
// gives them to a body further up or makes them static.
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
            // Cleared now and not in the flush, because the Rigidbody's destructor calls this and
            // the pointer would dangle.
            p->body = nullptr;
            impl_->removeFromWorld(p.get());
            p->needsRebuild = true;
        }
    impl_->dirty = true;
}

// The body is absent from the world until the next flush. One without a proxy yet will read its
// new settings when it is first built.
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

// Detaches immediately, since a proxy must not keep a pointer to a collider that may soon be gone.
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

// Runs one fixed step. The order matters: listeners must see synced bodies before the simulation
// and updated transforms after it, and events come last.
void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    w.flush();
    // With nothing to simulate, listeners are not called and the remembered touching pairs are
    // dropped.
    if (!w.world || w.proxies.empty()) {
        w.before.clear();
        return;
    }
    w.syncToBodies();
    // Listeners may add or remove one another while being called, so the loop runs over a copy and
    // checks that each is still registered before using its pointer.
    std::vector<PhysicsListener*> ls = w.listeners;
    for (PhysicsListener* l : ls)
        if (std::find(w.listeners.begin(), w.listeners.end(), l) != w.listeners.end())
            l->beforePhysicsStep(dt);
    // Taken after the listeners, so their velocity changes count, and before the solver alters
    // speeds on impact.
    for (auto& p : w.proxies) {
        if (p->kind != PhysicsProxy::Kind::Body || !p->inWorld) continue;
        p->preLinear = toGlm(p->bt->getLinearVelocity());
        p->preAngular = toGlm(p->bt->getAngularVelocity());
        p->preOrigin = toGlm(p->bt->getWorldTransform().getOrigin());
    }
    w.stepping = true;
    // Zero substeps makes Bullet advance by exactly dt, with no time carried over to the next
    // call.
    w.world->stepSimulation(dt, 0, dt);
    w.stepping = false;
    w.syncFromBodies();
    // Copied afresh: a listener that joined since the first round gets this call without the
    // earlier one.
    ls = w.listeners;
    for (PhysicsListener* l : ls)
        if (std::find(w.listeners.begin(), w.listeners.end(), l) != w.listeners.end())
            l->afterPhysicsStep(dt);
    w.collectAndDispatch();
}

// Empties the world and starts a new one. Listeners and the layer matrix survive.
void PhysicsWorld::reset() {
    Impl& w = *impl_;
    if (!w.proxies.empty())
        logInfo("physics", "world reset with {} objects still in it; they leave it",
                w.proxies.size());
    while (!w.proxies.empty()) w.destroyProxy(w.proxies.back().get());
    // Components keep their registration; they join the fresh world at the next step.
    w.dirty = true;
    w.contactLog.clear();
    if (w.world) w.dropWorld();
    w.makeWorld();
}

// Counts simulated objects, not colliders: a body with five colliders is one. Those waiting for a
// rebuild are left out.
int PhysicsWorld::objectCount() const {
    int n = 0;
    for (auto& p : impl_->proxies)
        if (p->inWorld) ++n;
    return n;
}

// The pointer dies when reset or a flush replaces the world; compare generation() before using a
// stored one.
btDiscreteDynamicsWorld* PhysicsWorld::bullet() {
    if (!impl_->world) impl_->makeWorld();
    return impl_->world.get();
}

// Adding twice has no effect. Only the pointer is kept, so a listener must be removed before it is
// destroyed.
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

// Both rows are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2 and bit 2
// of row 5 change together.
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

// A matrix row already has one bit per layer, so it serves directly as a ray mask.
uint32_t PhysicsWorld::layerMaskFor(int layer) const {
    return impl_->maskFor(layer);
}

}  // namespace engine
