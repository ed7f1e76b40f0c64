/*
 * Flips the static flag of AudioControl and shows it as a picture. The flag is shared but the
 * picture is not: a button redraws when it is enabled and on its own tap.
 */
#include "core/buttongSoundControl.h"

#include "core/AudioControl.h"
#include "platform/engine/GameObject.h"

buttongSoundControl::buttongSoundControl() {
    operation("OnClickSound", [this] { OnClickSound(); });
}

void buttongSoundControl::awake() {
    if (!_img) _img.reset(gameObject().getComponent<engine::Image>());
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->bind(this, "OnClickSound");
}

void buttongSoundControl::onEnable() {
    ShowState();
}

void buttongSoundControl::OnClickSound() {
    AudioControl::enbaleSound = !AudioControl::enbaleSound;
    ShowState();
    // The flag has already flipped by now, so a missing flag holder only means there is nobody to
    // tell.
    if (!AudioControl::enbaleSound)
        if (auto* control = AudioControl::Instance()) control->StopAllSound();
}

void buttongSoundControl::ShowState() {
    if (_img) _img->sprite = AudioControl::enbaleSound ? sprOn : sprOff;
}
