/*
 * Adds the safe-zone drain of the online arena on top of the inherited derby damage rules. Trigger
 * reports from the zone's volume and the check at each fixed step both feed `drain`. A car that
 * leaves the zone, or was not inside it at the start, reaches startDrain, which shows the warning
 * and hands over a step that calls HitDameBoxWarning. That step lowers Health, refreshes the bar
 * and, at zero, wrecks the car and tells the manager. Coming back in stops the drain.
 */
#include "modes/arena/PlayerDerbyOnlineScript.h"

#include "modes/arena/DerbyModeOnlineManager.h"
#include "modes/derby/DerbyDamage.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Widgets.h"

PlayerDerbyOnlineScript::PlayerDerbyOnlineScript() {
    operation("HitDameBoxWarning", [this] { HitDameBoxWarning(); });
    field("drainRunning", &drain.drainRunning);
}

PlayerDerbyOnlineScript* PlayerDerbyOnlineScript::adopt(engine::GameObject& car) {
    if (auto* online = car.getComponent<PlayerDerbyOnlineScript>()) return online;
    auto* derby = car.getComponent<PlayerDerbyScript>();
    auto* s = car.addComponent<PlayerDerbyOnlineScript>();
    if (derby) {
        // Copied before the derby script is destroyed, so the car keeps its current health and its
        // effects when the online script takes over.
        s->Health = derby->Health;
        s->Smoke = derby->Smoke;
        s->fireSmoke = derby->fireSmoke;
        s->SmokeBlast = derby->SmokeBlast;
        s->crashSound = derby->crashSound;
        engine::GameObject::destroy(derby);
    }
    return s;
}

DerbyModeOnlineManager* PlayerDerbyOnlineScript::online() const {
    // Null when there is no manager or it is of another kind, so callers test the result before
    // using it.
    return dynamic_cast<DerbyModeOnlineManager*>(managerScript);
}

template <typename Fn>
void PlayerDerbyOnlineScript::keepingBarColour(Fn fn) {
    engine::Image* bar = managerScript ? managerScript->HealthImage : nullptr;
    const glm::vec4 colour = bar ? bar->color : glm::vec4(1);
    fn();
    if (bar) bar->color = colour;
}

void PlayerDerbyOnlineScript::onCollisionEnter(const engine::Collision& c) {
    keepingBarColour([&] { PlayerDerbyScript::onCollisionEnter(c); });
}

void PlayerDerbyOnlineScript::onTriggerEnter(engine::Collider& other) {
    keepingBarColour([&] { PlayerDerbyScript::onTriggerEnter(other); });
    if (!other.gameObject().compareTag("WallDestroy")) return;
    drain.entered();
    // stop() is false when no drain was running, and then the warning effect is left as it is.
    if (drain.stop(*this))
        if (auto* m = online()) m->SetUpEffectWarning(false);
}

void PlayerDerbyOnlineScript::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("WallDestroy")) return;
    drain.left();
    startDrain();
}

void PlayerDerbyOnlineScript::fixedUpdate() {
    auto* m = online();
    if (drain.outsideAsItAppears(m && m->boxWarning && m->boxWarning->activeInHierarchy()))
        startDrain();
}

void PlayerDerbyOnlineScript::startDrain() {
    if (vehicleDestroyed) return;
    auto* m = online();
    if (drain.drainRunning || (m && m->theMatchIsOver())) return;
    // Shown first: the first step may wreck the car, and the result panel hides the effect.
    if (m) m->SetUpEffectWarning(true);
    drain.start(*this, [this] {
        HitDameBoxWarning();
        return Health > 0;
    });
}

void PlayerDerbyOnlineScript::HitDameBoxWarning() {
    auto* m = online();
    if (Health <= 0 || vehicleDestroyed || (m && m->theMatchIsOver()) || !drain.drainRunning)
        return;
    // From 25 health the steps give 15, 5 and -5, so the wreck below tests for health above 0, not
    // for exactly 0.
    Health -= kDrainDamage;
    if (managerScript && managerScript->HealthImage)
        managerScript->HealthImage->setFill(DerbyDamage::fill(Health));
    DerbyDamage::effectsOnDamage(Health, Smoke, fireSmoke);
    if (Health > 0) return;
    // Drained to nothing: wrecked at once, without a push.
    vehicleDestroyed = true;
    DerbyDamage::Wreck how;
    how.push = false;
    how.looseWheels = true;
    DerbyDamage::wreck(gameObject(), carControl, Smoke, SmokeBlast, how);
    invoke("RemoveCar", kRemoveSeconds, [this] { RemoveCar(); });
    if (managerScript) managerScript->MissionFail();
}
