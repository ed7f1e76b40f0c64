/*
 * Plays a computer opponent in the online arena on top of the derby opponent's rules. Collisions
 * pass through a contact filter and then either take health or, with none left, wreck the car and
 * report it to the match. The arena wall's trigger starts and stops the safe-zone drain, which
 * calls HitDameBoxWarning for its damage. Both kinds of damage share Health, the health bar and
 * the smoke effects, and a health pickup reverses them. adopt() must run first, as it carries the
 * effects over from the script the car was built with.
 */
#include "modes/arena/AIDerbyOnlineScript.h"

#include <algorithm>

#include "modes/arena/DerbyModeOnlineManager.h"
#include "modes/derby/DerbyDamage.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"

namespace {
// A car may have several colliders on child objects. Going through the attached body gives the
// object that carries the car's tag; a collider without a body stands for itself.
engine::GameObject* ownerOf(engine::Collider* c) {
    if (!c) return nullptr;
    if (engine::Rigidbody* rb = c->attachedRigidbody()) return &rb->gameObject();
    return &c->gameObject();
}
bool isOpponentPart(const engine::GameObject* g) {
    return g && (g->compareTag("opponent") || g->compareTag("opponent3"));
}
}  // namespace

AIDerbyOnlineScript::AIDerbyOnlineScript() {
    operation("HitDameBoxWarning", [this] { HitDameBoxWarning(); });
    field("IDAICar", &IDAICar);
    field("nameCar", &nameCar);
    field("drainRunning", &drain.drainRunning);
}

// Repeated calls return the same component. The effects are copied before the derby script is
// destroyed, so only one opponent script stays on the car; without a derby script they keep their
// defaults.
AIDerbyOnlineScript* AIDerbyOnlineScript::adopt(engine::GameObject& car) {
    if (auto* online = car.getComponent<AIDerbyOnlineScript>()) return online;
    auto* derby = car.getComponent<aiDerbyScript>();
    auto* s = car.addComponent<AIDerbyOnlineScript>();
    if (derby) {
        s->Smoke = derby->Smoke;
        s->fireSmoke = derby->fireSmoke;
        s->SmokeBlast = derby->SmokeBlast;
        s->crashSound = derby->crashSound;
        engine::GameObject::destroy(derby);
    }
    return s;
}

void AIDerbyOnlineScript::start() {
    aiDerbyScript::start();
}

// Null when there is no match controller or it is of another mode, so callers test the result.
DerbyModeOnlineManager* AIDerbyOnlineScript::online() const {
    return dynamic_cast<DerbyModeOnlineManager*>(gamescript);
}

bool AIDerbyOnlineScript::matchOver() const {
    auto* m = online();
    return m && m->theMatchIsOver();
}

void AIDerbyOnlineScript::onCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = ownerOf(c.collider);
    if (!other) return;
    // The player's touch counts only while this car is not wrecked and the match is not finished;
    // having no match controller counts as not finished.
    const bool player = other->compareTag("Player") && !vehicleDestroyed &&
                        !(gamescript && gamescript->GameFinished);
    // Opponents damage one another, whatever state either car or the match is in.
    const bool opponent = isOpponentPart(other) || (c.gameObject && isOpponentPart(c.gameObject));
    if (!player && !opponent) return;
    // Done before the contact filter, so even a touch that continues an earlier one ends the chase
    // and has the controller hand out chasing again.
    if (AIControllerScript && AIControllerScript->mode() == engine::AIDriver::Mode::ChaseTarget) {
        AIControllerScript->setMode(engine::AIDriver::Mode::FollowRoute);
        if (gamescript) gamescript->StartChasing();
    }
    if (contacts_.continues(other, engine::Time::fixedTime())) return;
    const glm::vec3 at = c.contacts.empty() ? transform().position() : c.contacts.front().point;
    const float speed = glm::length(c.relativeVelocity);
    // Health is tested before this hit's damage is taken, so the ram that uses up the last health
    // does not wreck the car here; the next counted contact does.
    if (Health <= 0) {
        if (!vehicleDestroyed) {
            wreck(true, {0, 2, 3}, at, true, false);
        } else {
            // Wrecked already: pushed again, reported again (counted once), no new wheels.
            if (RB) RB->addVelocityChangeAtPoint({0, 2, 3}, at);
            if (gamescript) gamescript->RemoveCar(&gameObject());
        }
        return;
    }
    if (speed > kRamSpeed) {
        Health -= DecreasingValue;
        if (RB) RB->addVelocityChangeAtPoint({0, 2, 3}, at);
        showBar();
        if (crashSound) {
            // Louder with speed: 10 gives 0.3 + 0.5 = 0.8, and from 14 upwards the volume stays at
            // 1.
            crashSound->volume = std::min(1.0f, 0.3f + speed / 20.0f);
            crashSound->play();
        }
    }
    DerbyDamage::effectsOnDamage(Health, Smoke, fireSmoke);
}

void AIDerbyOnlineScript::onCollisionExit(const engine::Collision& c) {
    aiDerbyScript::onCollisionExit(c);
    // Two opponents shoving each other part and touch again every step or two: remembered like
    // the player's contacts, or one long shove would be dozens of rams.
    engine::GameObject* other = ownerOf(c.collider);
    if (other && (isOpponentPart(other) || (c.gameObject && isOpponentPart(c.gameObject))))
        contacts_.ended(other, engine::Time::fixedTime());
}

void AIDerbyOnlineScript::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (g.compareTag("WallDestroy")) {
        drain.entered();
        drain.stop(*this);
        return;
    }
    if (g.compareTag("life")) {
        // A pickup that is already inactive has been taken, so a second trigger on it gives
        // nothing.
        if (vehicleDestroyed || !g.activeSelf()) return;
        g.setActive(false);
        if (gamescript) gamescript->startSpawnHealthObj();
        // Negative health is raised to 0 first: -5 becomes 40, while 80 stops at 100.
        Health = std::min(std::max(Health, 0) + kPickupHealth, 100);
        showBar();
        if (Smoke) Smoke->setActive(false);
        if (fireSmoke) fireSmoke->setActive(false);
        return;
    }
    aiDerbyScript::onTriggerEnter(other);
}

void AIDerbyOnlineScript::onTriggerExit(engine::Collider& other) {
    aiDerbyScript::onTriggerExit(other);
    if (!other.gameObject().compareTag("WallDestroy")) return;
    drain.left();
    startDrain();
}

void AIDerbyOnlineScript::fixedUpdate() {
    auto* m = online();
    // Covers a car that was outside when the zone appeared and so has no exit trigger to start its
    // drain.
    if (drain.outsideAsItAppears(m && m->boxWarning && m->boxWarning->activeInHierarchy()))
        startDrain();
}

void AIDerbyOnlineScript::startDrain() {
    if (vehicleDestroyed) return;
    drain.start(*this, [this] {
        HitDameBoxWarning();
        return Health > 0;
    });
}

void AIDerbyOnlineScript::HitDameBoxWarning() {
    // The method is also registered as an operation, so it can be called with no drain running and
    // must check for itself.
    if (Health <= 0 || matchOver() || !drain.drainRunning) return;
    Health -= kDrainDamage;
    showBar();
    DerbyDamage::effectsOnDamage(Health, Smoke, fireSmoke);
    CheckExplodeCarAI();
}
