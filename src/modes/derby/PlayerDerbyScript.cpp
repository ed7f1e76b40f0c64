/*
 * Turns collisions and trigger overlaps into changes of Health, and Health into the bar, the smoke
 * and fire and finally the wreck. A collision that passes the filters in onCollisionEnter reaches
 * hit(), which either takes health and redraws through showBar() or hands over to wreck(). wreck()
 * sets vehicleDestroyed, which both enter handlers test first, so a wreck takes neither damage nor
 * pickups. managerScript may stay null after start() and is tested before each use.
 */
#include "modes/derby/PlayerDerbyScript.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/derby/BulletDerby.h"
#include "modes/derby/CoinDerby.h"
#include "modes/derby/DerbyDamage.h"
#include "modes/derby/DerbyModeIGM.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"

namespace {
// Resolves a collider to the object of its rigidbody, so the several colliders of one car count as
// one contact; scenery without a body stands for itself.
engine::GameObject* ownerOf(engine::Collider* c) {
    if (!c) return nullptr;
    if (engine::Rigidbody* rb = c->attachedRigidbody()) return &rb->gameObject();
    return &c->gameObject();
}
}  // namespace

PlayerDerbyScript::PlayerDerbyScript() {
    operation("RemoveCar", [this] { RemoveCar(); });
    field("Health", &Health);
    field("vehicleDestroyed", &vehicleDestroyed);
}

void PlayerDerbyScript::start() {
    carControl = gameObject().getComponent<engine::CarController>();
    managerScript = engine::SceneManager::findObjectOfType<DerbyModeIGM>();
    RB = gameObject().getComponent<engine::Rigidbody>();
    if (carControl) wheelModels = carControl->wheelModels();
}

void PlayerDerbyScript::onCollisionEnter(const engine::Collision& c) {
    if (vehicleDestroyed) return;  // a wreck takes no more hits
    engine::GameObject* other = ownerOf(c.collider);
    if (!other) return;
    // Keyed by owner, not collider: a touch that contacts_ reports as still going on costs no
    // health and makes no sound.
    if (contacts_.continues(other, engine::Time::fixedTime())) return;
    float speed = glm::length(c.relativeVelocity);
    bool opponent =
        other->compareTag("opponent") && other->name().find("opponent") != std::string::npos;
    bool hazard = c.gameObject && c.gameObject->compareTag("destructor");
    if ((opponent || hazard) && speed > kHitSpeed) {
        engine::logInfo("derby", "{} hit at {:.1f} m/s; health {}", other->name(), speed,
                        Health - 10);
        hit(c);
    }
    // Any hard knock sounds, louder the faster it was.
    if (crashSound && speed > kHitSpeed && !other->compareTag("Untagged")) {
        // 15 m/s and above plays at full volume and 6 m/s at 0.4; just over 2 m/s would give 0.13,
        // so the floor lifts it to 0.2.
        crashSound->volume = std::clamp(speed / 15.0f, 0.2f, 1.0f);
        crashSound->play();
    }
}

void PlayerDerbyScript::onCollisionExit(const engine::Collision& c) {
    if (engine::GameObject* other = ownerOf(c.collider))
        contacts_.ended(other, engine::Time::fixedTime());
}

// Reaching 0 does not wreck the car: from 100, ten hits bring Health to 0 and, without a pickup,
// the eleventh goes to wreck().
void PlayerDerbyScript::hit(const engine::Collision& c) {
    if (Health > 0) {
        if (managerScript) managerScript->showCarckPanel();
        Health -= kHitDamage;
        showBar(false);
    } else if (!vehicleDestroyed) {
        wreck(c);
    }
}

void PlayerDerbyScript::showBar(bool pickup) {
    engine::Image* bar = managerScript ? managerScript->HealthImage : nullptr;
    if (bar) bar->setFill(DerbyDamage::fill(Health));
    if (!pickup) {
        DerbyDamage::barColourOnDamage(Health, bar);
        DerbyDamage::effectsOnDamage(Health, Smoke, fireSmoke);
        return;
    }
    if (bar)
        bar->color = Health > 60   ? DerbyDamage::kGreen
                     : Health > 40 ? DerbyDamage::kYellow
                                   : DerbyDamage::kRed;
    // Both effects are set outright, so a pickup can also put them out. From 0 health it gives 40:
    // red bar, smoke on, fire off; from 30 it gives 70: green, both off.
    bool smoke = Health >= 21 && Health <= 40, fire = Health <= 20;
    if (Smoke) Smoke->setActive(smoke);
    if (fireSmoke) fireSmoke->setActive(fire);
}

void PlayerDerbyScript::wreck(const engine::Collision& c) {
    vehicleDestroyed = true;
    DerbyDamage::Wreck how;
    how.push = true;
    how.velocityChange = {0, 3, 3};
    // Calling front() on an empty list is undefined, so a collision without contact points uses
    // the car's own position.
    how.at = c.contacts.empty() ? transform().position() : c.contacts.front().point;
    how.looseWheels = true;
    DerbyDamage::wreck(gameObject(), carControl, Smoke, SmokeBlast, how);
    invoke("RemoveCar", kRemoveSeconds, [this] { RemoveCar(); });
    if (managerScript) managerScript->MissionFail();
}

void PlayerDerbyScript::onTriggerEnter(engine::Collider& other) {
    if (vehicleDestroyed || triggers_.repeated(other)) return;
    engine::GameObject& g = other.gameObject();
    if (g.compareTag("collider") && managerScript) managerScript->playerHit();
    if (g.compareTag("life")) {
        g.setActive(false);
        if (managerScript) managerScript->startSpawnHealthObj();
        // Negative health is raised to 0 before the 40 is added, so a pickup leaves at least 40;
        // 80 ends at 100, not 120.
        Health = std::min(std::max(Health, 0) + kPickupHealth, 100);
        showBar(true);
    }
    if (g.compareTag("Coin")) {
        if (auto* s = SoundManager::instance()) s->CallSourceCoin();
        if (auto* coin = g.getComponent<CoinDerby>()) coin->Reset();
        if (auto* ui = UIGamePlay::instance()) ui->EarnCoinGameplay();
    }
    if (g.compareTag("BulletRocket")) {
        // A pickup lacking this script still earns a rocket; only one whose script reports it
        // unavailable is refused.
        auto* b = g.getComponent<BulletDerby>();
        if (b && !b->available()) return;  // hidden: nothing to take
        if (b) b->Hint();
        if (auto* m = DerbyModeIGM::instance()) m->EarnRocket();
    }
}

void PlayerDerbyScript::RemoveCar() {
    engine::GameObject::destroy(&gameObject());
}
