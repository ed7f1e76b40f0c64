/*
 * Keeps an opponent's health and decides how the car is lost. Health falls through rams, through
 * lasting contact with the player and through rockets, and each loss goes through showBar(). All
 * the ways to lose the car meet in wreck(), which sets vehicleDestroyed, tells the manager and
 * schedules the removal. PlayerHitting links contacts to falls: it is raised while the player
 * touches the car and lowered some time after, and it decides whether a fall is a kill or a
 * respawn.
 */
#include "modes/derby/aiDerbyScript.h"

#include "modes/derby/DerbyDamage.h"
#include "modes/derby/DerbyModeIGM.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointRoute.h"

namespace {
// The object a collider stands for: the car (its body's object) for a car part.
engine::GameObject* ownerOf(engine::Collider* c) {
    if (!c) return nullptr;
    if (engine::Rigidbody* rb = c->attachedRigidbody()) return &rb->gameObject();
    return &c->gameObject();
}
// Falls back to the car's own position when the collision lists no contact points.
glm::vec3 firstPoint(const engine::Collision& c, const engine::GameObject& self) {
    return c.contacts.empty() ? self.transform().position() : c.contacts.front().point;
}
}  // namespace

aiDerbyScript::aiDerbyScript() {
    operation("RemoveCar", [this] { RemoveCar(); });
    operation("Cancelscore", [this] { Cancelscore(); });
    operation("Respawn", [this] { Respawn(); });
    operation("HitDameRocket", [this] { HitDameRocket(); });
    operation("CheckExplodeCarAI", [this] { CheckExplodeCarAI(); });
    field("Health", &Health);
    field("DecreasingValue", &DecreasingValue);
    field("fillamount", &fillamount);
    field("vehicleDestroyed", &vehicleDestroyed);
    field("time", &time);
    field("PlayerHitting", &PlayerHitting);
}

void aiDerbyScript::start() {
    // Countdown in seconds for lasting contact, used up in onCollisionStay().
    time = 3;
    RB = gameObject().getComponent<engine::Rigidbody>();
    AIControllerScript = gameObject().getComponent<engine::AIDriver>();
    carController = gameObject().getComponent<engine::CarController>();
    if (carController) wheelModels = carController->wheelModels();
    gamescript = engine::SceneManager::findObjectOfType<DerbyModeIGM>();
}

void aiDerbyScript::showBar() {
    // Kept up to date even when no bar is attached, because it is also exposed as a field.
    fillamount = DerbyDamage::fill(Health);
    if (healthImage) healthImage->setFill(fillamount);
}

void aiDerbyScript::onCollisionEnter(const engine::Collision& c) {
    if (vehicleDestroyed) return;
    if (gamescript && gamescript->GameFinished) return;
    engine::GameObject* other = ownerOf(c.collider);
    if (!other || !other->compareTag("Player")) return;
    // Touching the player ends a chase. This comes before the name and repeat tests, so it needs
    // only the tag and applies to continued touches too.
    if (AIControllerScript && AIControllerScript->mode() == engine::AIDriver::Mode::ChaseTarget) {
        AIControllerScript->setMode(engine::AIDriver::Mode::FollowRoute);
        if (gamescript) gamescript->StartChasing();
    }
    if (other->name().find("Player") == std::string::npos) return;
    if (contacts_.continues(other, engine::Time::fixedTime())) return;
    float speed = glm::length(c.relativeVelocity);
    // Tested before the speed, so a car at zero health is wrecked by the next new touch, however
    // gentle.
    if (Health <= 0) {
        wreck(true, {0, 2, 3}, firstPoint(c, gameObject()), true, false);
        return;
    }
    if (speed > kRamSpeed) {
        Health -= DecreasingValue;
        if (RB) RB->addVelocityChangeAtPoint({0, 2, 3}, firstPoint(c, gameObject()));
        showBar();
        if (crashSound) {
            // Never quieter than 0.3: 10 m/s gives 0.8, and from 14 m/s on it is full volume.
            crashSound->volume = std::min(1.0f, 0.3f + speed / 20.0f);
            crashSound->play();
        }
    }
    DerbyDamage::effectsOnDamage(Health, Smoke, fireSmoke);
}

// Counts down in physics steps while the player stays in contact. From 3 down to 0.1 takes about
// 2.9 s, then one portion of damage is due and the count restarts.
void aiDerbyScript::onCollisionStay(const engine::Collision& c) {
    if (vehicleDestroyed) return;
    engine::GameObject* other = ownerOf(c.collider);
    if (!other || !other->compareTag("Player")) return;
    if (!PlayerHitting) {
        PlayerHitting = true;
        cancelInvoke("Cancelscore");
    }
    time -= engine::Time::fixedDeltaTime();
    if (time > 0.1f) return;
    time = 3;
    if (Health <= 0) {
        // The one call that also detaches the wheels.
        wreck(true, {0, 4, 3}, firstPoint(c, gameObject()), true, true);
        return;
    }
    // Two cars resting against each other cost no health, though the countdown has already
    // restarted.
    if (glm::length(c.relativeVelocity) > 0.01f) {
        Health -= DecreasingValue;
        if (RB) RB->addVelocityChangeAtPoint({0, 2, 3}, firstPoint(c, gameObject()));
        showBar();
    }
    DerbyDamage::effectsOnDamage(Health, Smoke, fireSmoke);
}

void aiDerbyScript::onCollisionExit(const engine::Collision& c) {
    engine::GameObject* other = ownerOf(c.collider);
    if (!other || !other->compareTag("Player")) return;
    contacts_.ended(other, engine::Time::fixedTime());
    // The flag outlives the contact by this delay, so a car that falls shortly after a shove still
    // counts as pushed out.
    invoke("Cancelscore", kCancelSeconds, [this] { Cancelscore(); });
    // The next contact therefore has to last about 4.9 s before it costs health.
    time = 5;
}

void aiDerbyScript::Cancelscore() {
    PlayerHitting = false;
}

void aiDerbyScript::onTriggerEnter(engine::Collider& other) {
    if (vehicleDestroyed || triggers_.repeated(other)) return;
    if (!other.gameObject().compareTag("collider")) return;
    if (PlayerHitting) {
        // Pushed out by the player: a kill, without a push and with the wheels on.
        wreck(false, {}, {}, false, false);
    } else {
        Respawn();
    }
}

// No tag is tested: leaving a trigger of whatever kind puts the driver back on its route with a
// top speed of 20. exits_ is separate from triggers_, so an entry does not mask the exit that
// follows.
void aiDerbyScript::onTriggerExit(engine::Collider& other) {
    if (vehicleDestroyed || exits_.repeated(other)) return;
    if (AIControllerScript) {
        AIControllerScript->setMode(engine::AIDriver::Mode::FollowRoute);
        AIControllerScript->setMaxSpeed(20);
    }
    if (gamescript) gamescript->StartChasing();
}

void aiDerbyScript::Respawn() {
    if (vehicleDestroyed) return;
    // Speed and spin are cleared first, or the car would carry its fall over to the new place.
    // Without a route it stays where it is.
    if (RB) {
        RB->setVelocity({0, 0, 0});
        RB->setAngularVelocity({0, 0, 0});
    }
    engine::WaypointRoute* route = AIControllerScript ? AIControllerScript->route() : nullptr;
    if (!route) return;
    int i = AIControllerScript->currentWaypoint();
    // The route's points lie on the floor; the car's origin is the middle of its body.
    transform().setPosition(route->position(i) + glm::vec3(0, 1.0f, 0));
    transform().setRotation(route->rotation(i));
}

void aiDerbyScript::HitDameRocket() {
    // A car already at zero ignores rockets and waits for the player's touch. A rocket that brings
    // it to zero wrecks it at once through CheckExplodeCarAI(), unlike a ram.
    if (vehicleDestroyed || Health <= 0) return;
    Health -= 2 * DecreasingValue;
    showBar();
    DerbyDamage::effectsOnDamage(Health, Smoke, fireSmoke);
    CheckExplodeCarAI();
}

void aiDerbyScript::CheckExplodeCarAI() {
    // There is no contact point to push from, so the wheels come loose without a shove.
    if (Health <= 0 && !vehicleDestroyed) wreck(false, {}, {}, true, false);
}

void aiDerbyScript::wreck(bool push, glm::vec3 dv, glm::vec3 at, bool loose, bool detach) {
    if (vehicleDestroyed) return;
    // Set before the calls below, so that a callback they cause cannot wreck the car a second
    // time.
    vehicleDestroyed = true;
    DerbyDamage::Wreck how;
    how.push = push;
    how.velocityChange = dv;
    how.at = at;
    how.looseWheels = loose;
    how.detachWheels = detach;
    DerbyDamage::wreck(gameObject(), carController, Smoke, SmokeBlast, how);
    // This RemoveCar() is the manager's and runs at once; the car's own, scheduled below, destroys
    // the object after the delay.
    if (gamescript) gamescript->RemoveCar(&gameObject());
    invoke("RemoveCar", kRemoveSeconds, [this] { RemoveCar(); });
}

void aiDerbyScript::RemoveCar() {
    engine::GameObject::destroy(&gameObject());
}
