/*
 * Flies a rocket from launch to explosion. SetUp() starts a short tween whose completion sets
 * checkMove, and from then on update() steers and moves it. An opponent's collider or the end of
 * the lifetime leads to Explode(), where exploded_ latches so that it happens once.
 */
#include "modes/derby/Rocket.h"

#include "modes/derby/aiDerbyScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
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
    // The tween's callback may run after the rocket is destroyed, hence the Ref; a rocket that
    // exploded during the launch must not start flying either.
    engine::Ref<Rocket> self(this);
    engine::tween::move(&gameObject(), to, kLaunchSeconds).onComplete([self] {
        if (self && !self->exploded_) self->checkMove = true;
    });
}

void Rocket::update() {
    if (!checkMove) return;
    if (engine::GameObject* t = target.get())
        transform().lookAt(t->transform().position() + glm::vec3(0, 0.3f, 0));
    // Turning comes before moving because forward() follows the new heading. At speed 20 a 0.02 s
    // frame covers 0.4 m, and flown_ leaves out the launch, so the 8 s lifetime allows about 160
    // m.
    float dt = engine::Time::deltaTime();
    transform().setPosition(transform().position() + transform().forward() * (speed * dt));
    flown_ += dt;
    if (flown_ >= kLifetime) {
        engine::logInfo("derby", "rocket spent after {:.1f} s without meeting an opponent", flown_);
        Explode();
    }
}

void Rocket::onTriggerEnter(engine::Collider& other) {
    if (exploded_) return;
    engine::GameObject& g = other.gameObject();
    if (!g.compareTag("opponent") && !g.compareTag("opponent3")) return;
    const engine::Rigidbody* body = other.attachedRigidbody();
    engine::logInfo("derby", "rocket hit {} after {:.1f} s",
                    body ? body->gameObject().name() : g.name(), flown_);
    if (g.compareTag("opponent")) {
        // Exploding first sets exploded_, so further overlaps return early and one rocket damages
        // at most one car.
        Explode();
        hitCar(&g);
    } else if (g.compareTag("opponent3")) {
        Explode();
        // The search for the car's script starts two levels above the part, or three if the
        // grandparent has none.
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
        for (auto* e : explode->getComponentsInChildren<engine::ParticleEmitter>()) e->burst();
    }
    // The object outlives the explosion by a second so the particle bursts can be seen; the body
    // is already hidden and the trigger off.
    engine::GameObject::destroyAfter(&gameObject(), 1.0f);
}
