/*
 * Starts one coroutine that waits, then switches off the object carrying this component.
 */
#include "menu/meta/HintTextHello.h"

#include "platform/engine/GameObject.h"

void HintTextHello::start() {
    startRoutine("HideLater", HideLater());
}

engine::Routine HintTextHello::HideLater() {
    co_await engine::wait(kShowSeconds);
    gameObject().setActive(false);
}
