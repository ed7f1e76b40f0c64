/*
 * Registers itself as the menu's instance and opens the companion upgrade popup on request.
 * Without a wired popup it logs a warning and does nothing else.
 */
#include "menu/meta/MenuController.h"

#include "menu/meta/PopUpgradeGirl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "ui/AnimationPopup.h"

MenuController::MenuController() {
    operation("ShowPopUpgradeGirl", [this] { ShowPopUpgradeGirl(); });
}

MenuController* MenuController::instance() {
    return engine::Instance<MenuController>::get();
}

void MenuController::awake() {
    engine::Instance<MenuController>::offer(this);
}

void MenuController::ShowPopUpgradeGirl() {
    if (!popUpgradeGirl) {
        engine::logWarn("menu", "ShowPopUpgradeGirl: the menu has no companion upgrade popup");
        return;
    }
    popUpgradeGirl->setActive(true);
    if (auto* anim = popUpgradeGirl->getComponent<AnimationPopup>()) anim->Reset();
    // The search includes inactive children, and SetUp runs on each opening so that the popup
    // follows the current look.
    if (auto* pop = popUpgradeGirl->getComponentInChildren<PopUpgradeGirl>(true)) pop->SetUp();
}
