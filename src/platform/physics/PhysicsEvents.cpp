// The trigger and contact hooks of a physics step. Nothing changes the world inside a Bullet
// callback: after the step the touching pairs are collected from Bullet's manifolds, one entry a
// pair of colliders, compared with the pairs of the step before, and the hooks are called then:
// exits first, then enters and stays.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/HookGuard.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// A contact point closer than this counts as touching (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 0.01f;
constexpr size_t kMaxPointsPerPair = 8;

struct PairNow {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    bool moving = false;               // a body on one side at least
    glm::vec3 relativeVelocity{0.0f};  // velocity of b relative to a
    std::vector<ContactPoint> points;  // normals point from b towards a
};

glm::vec3 preVelocityAt(const PhysicsProxy& p, const glm::vec3& point) {
    if (p.kind != PhysicsProxy::Kind::Body) return glm::vec3(0.0f);
    return p.preLinear + glm::cross(p.preAngular, point - p.preOrigin);
}

// The components that hear about a collider: those on its object and on its body's object.
std::vector<Component*> listenersOf(Collider& c) {
    std::vector<Component*> out;
    GameObject& g = c.gameObject();
    for (auto& comp : g.components()) out.push_back(comp.get());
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

// A touch that began, for the effects: the middle of its points, closing speed along the normal.
void logContact(std::vector<ContactEvent>& log, const PairNow& e) {
    if (log.size() >= PhysicsWorld::kMaxContactEvents) return;
    if (log.capacity() < PhysicsWorld::kMaxContactEvents)
        log.reserve(PhysicsWorld::kMaxContactEvents);
    ContactEvent c;
    for (const ContactPoint& p : e.points) c.point += p.point;
    c.point /= static_cast<float>(e.points.size());
    c.normal = e.points.front().normal;
    c.closingSpeed = std::abs(glm::dot(e.relativeVelocity, c.normal));
    log.push_back(c);
}

}  // namespace

void PhysicsWorld::takeContacts(std::vector<ContactEvent>& out) {
    auto& log = impl_->contactLog;
    out.insert(out.end(), log.begin(), log.end());
    log.clear();
}

void PhysicsWorld::Impl::collectAndDispatch() {
    std::map<PairKey, PairNow> now;
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        PhysicsProxy* p0 = proxyOf(m->getBody0());
        PhysicsProxy* p1 = proxyOf(m->getBody1());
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
            if (c0->serial() > c1->serial()) {
                std::swap(c0, c1);
                std::swap(pa, pb);
                normal = -normal;
            }
            PairNow& e = now[PairKey{c0->serial(), c1->serial()}];
            glm::vec3 point = 0.5f * (onA + onB);
            if (!e.a) {
                e.a = c0;
                e.b = c1;
                e.trigger = c0->isTrigger() || c1->isTrigger();
                e.moving =
                    pa->kind == PhysicsProxy::Kind::Body || pb->kind == PhysicsProxy::Kind::Body;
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
    for (auto& [key, e] : now) current.emplace_back(e, before.count(key) == 0);

    std::map<PairKey, PairBefore> next;
    for (auto& [key, e] : now)
        next[key] = PairBefore{Ref<Collider>(e.a), Ref<Collider>(e.b), e.trigger};
    before = std::move(next);

    for (PairBefore& x : exits) {
        Collider* a = x.a.get();
        Collider* b = x.b.get();
        // A collider that left the world (disabled, deactivated, destroyed) sends no exit.
        if (!a || !b || !a->proxy() || !b->proxy()) continue;
        if (x.trigger) {
            tell(*a, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*b); });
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
        if (entered && e.moving && !e.points.empty()) logContact(contactLog, e);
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

}  // namespace engine
