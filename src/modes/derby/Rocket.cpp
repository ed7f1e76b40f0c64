/*
 * Carries a rocket through launch, flight and explosion. SetUp() starts a tween, whose completion
 * raises checkMove and so lets update() steer and move the rocket. Flight ends in Explode(),
 * reached from the ray or the timer in update() or from a trigger contact. exploded_ is never
 * reset, so the blast happens once.
 */
#include "modes/derby/Rocket.h"

#include "modes/derby/aiDerbyScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/tween/Tween.h"

Rocket::Rocket() {
    field("checkMove", &checkMove);
    field("speed", &speed);
    field("exploded", [this] { return engine::Value(exploded_); });
}

void Rocket::awake() {
    if (!box) box = gameObject().getComponent<engine::BoxCollider>();
}

void Rocket::SetUp(engine::GameObject* t, bool moveLeft) {
    target = t;
    glm::vec3 to = transform().position() + (moveLeft ? posRocketLeft : posRocketRight);
    // The rocket can be destroyed or explode during the launch move. The Ref then reads empty or
    // the flag is set, and flight does not start.
    engine::Ref<Rocket> self(this);
    engine::tween::move(&gameObject(), to, kLaunchSeconds).onComplete([self] {
        if (self && !self->exploded_) self->checkMove = true;
    });
}

void Rocket::update() {
    if (!checkMove) return;
    // Once the target is gone the last heading stays in force.
    if (engine::GameObject* t = target.get())
        transform().lookAt(t->transform().position() + glm::vec3(0, 0.3f, 0));
    float dt = engine::Time::deltaTime();
    glm::vec3 fwd = transform().forward();
    glm::vec3 from = transform().position();
    float step = speed * dt;
    // The arena stops it: anything solid ahead that is not a car.
    engine::RaycastHit hit;
    // Looks 0.3 past this frame's step, so a fast rocket cannot jump through a wall: at speed 20
    // and 60 frames per second the step is 0.33 and the ray 0.63.
    if (step > 0 && engine::Physics::raycast(from, fwd, step + 0.3f, hit)) {
        engine::GameObject* g = hit.rigidbody ? &hit.rigidbody->gameObject() : hit.gameObject();
        // Untagged objects and anything with a rigid body do not stop the flight here; opponents
        // are handled by onTriggerEnter().
        bool car = g && (g->compareTag("opponent") || g->compareTag("Player") ||
                         g->compareTag("Untagged") || hit.rigidbody != nullptr);
        if (!car) {
            transform().setPosition(hit.point);
            Explode();
            return;
        }
    }
    transform().setPosition(from + fwd * step);
    // Launch time is not counted.
    flown_ += dt;
    if (flown_ >= kLifetime) Explode();
}

void Rocket::onTriggerEnter(engine::Collider& other) {
    if (exploded_) return;
    engine::GameObject& g = other.gameObject();
    if (g.compareTag("opponent")) {
        // Exploding first sets exploded_ and disables the box, so one rocket damages one car even
        // when it touches several parts.
        Explode();
        hitCar(&g);
    } else if (g.compareTag("opponent3")) {
        Explode();
        // Tries the part's grandparent, then the level above; with fewer than two ancestors the
        // rocket explodes without damage.
        engine::GameObject* gp = g.parent() ? g.parent()->parent() : nullptr;
        if (gp) {
            if (gp->getComponent<aiDerbyScript>())
                hitCar(gp);
            else if (gp->parent())
                hitCar(gp->parent());
        }
    }
}

void Rocket::hitCar(engine::GameObject* car) {
    // A part tagged like its car carries no script of its own: the car's is above it.
    if (auto* ai = car ? car->getComponentInParent<aiDerbyScript>() : nullptr) ai->HitDameRocket();
}

void Rocket::Explode() {
    if (exploded_) return;
    exploded_ = true;
    checkMove = false;
    if (box) box->setEnabled(false);
    if (rocket) rocket->setActive(false);
    if (explode) {
        explode->setActive(true);
        // The group must be active before its emitters are told to burst.
        for (auto* e : explode->getComponentsInChildren<engine::ParticleEmitter>()) e->burst();
    }
    engine::GameObject::destroyAfter(&gameObject(), 1.0f);
}
