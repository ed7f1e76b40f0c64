/*
 * Shares one message panel through an instance offered in awake; HintBtnAds hides the video button
 * and tweens the other to local x 0, skipping whichever is unset.
 */
#include "modes/stunt/StartingMessage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/tween/Tween.h"

StartingMessage::StartingMessage() {
    operation("HintBtnAds", [this] { HintBtnAds(); });
}

StartingMessage* StartingMessage::instance() {
    return engine::Instance<StartingMessage>::get();
}

void StartingMessage::awake() {
    engine::Instance<StartingMessage>::offer(this);
}

void StartingMessage::HintBtnAds() {
    if (btnAds) btnAds->setActive(false);
    if (btnGotit) engine::tween::moveLocalX(btnGotit, 0.0f, 0.5f);
}
