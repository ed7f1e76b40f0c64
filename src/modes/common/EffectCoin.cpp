/*
 * Flies a coin in two chained real-time tweens, the second started when the first completes, after
 * which Arrive() hides the object, asks for the sound and pulses the icon. Both legs are keyed to
 * the coin's own game object, so one killAll stops whichever is running.
 */
#include "modes/common/EffectCoin.h"

#include "core/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tween.h"

EffectCoin::EffectCoin() {
    field("flying", &flying_);
}

void EffectCoin::onDestroy() {
    engine::tween::killAll(&gameObject());
}

void EffectCoin::SetUp(glm::vec3 posMid, glm::vec3 posEnd) {
    engine::GameObject* self = &gameObject();
    // Without this, a second SetUp would leave the old leg moving the same object towards its own
    // end.
    engine::tween::killAll(self);
    self->setActive(true);
    flying_ = true;
    // The callbacks hold a Ref and test it, since the component may be gone when a leg completes.
    engine::Ref<EffectCoin> me(this);
    engine::tween::move(self, posMid, kToMidSeconds).setRealtime(true).onComplete([me, posEnd] {
        if (!me) return;
        engine::tween::move(&me->gameObject(), posEnd, kToEndSeconds)
            .setRealtime(true)
            .onComplete([me] {
                if (me) me->Arrive();
            });
    });
}

void EffectCoin::Arrive() {
    flying_ = false;
    gameObject().setActive(false);
    if (SoundManager* sound = SoundManager::instance()) sound->CallSourceCoin();
    // The home overlay lives in the menu only; in play scenes there is no icon to pulse.
    if (engine::Component* home = engine::SceneManager::findComponentByTypeName("UIManager")) {
        std::string why;
        if (!home->callOperation("ScaleIconCoin", {}, &why))
            engine::logWarn("ui", "EffectCoin: UIManager.ScaleIconCoin failed: {}", why);
    }
}
