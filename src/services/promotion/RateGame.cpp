/*
 * Runs a star popup in two steps: a tap records the rating and repaints the stars at once, then a
 * routine waits before it hides main. Hiding only deactivates main, so OpenPopUp can show it
 * again.
 */
#include "services/promotion/RateGame.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/ConstantSdk.h"

RateGame* RateGame::instance() {
    return engine::Instance<RateGame>::get();
}

RateGame::RateGame() {
    operation("ButtonStar", [this](int i) { ButtonStar(i); });
    operation("OpenPopUp", [this](int on) { OpenPopUp(on != 0); });
}

std::string RateGame::StoreLink() {
    // The service facade's package id is preferred; the build settings stand in while no facade
    // exists.
    std::string id = ConstantSdk::sdkControl ? ConstantSdk::sdkControl->GetPackageName()
                                             : BuildSettings::get().packageName;
    return "market://details?id=" + id;
}

void RateGame::awake() {
    // A later copy leaves before both calls below, so it is neither registered nor kept across
    // scene loads.
    if (engine::Instance<RateGame>::get()) return;
    engine::Instance<RateGame>::offer(this);
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
}

void RateGame::start() {
    for (size_t i = 0; i < star.size() && i < 5; ++i)
        if (star[i]) star[i]->sprite = starFail;
}

engine::Routine RateGame::CloseLater(int index) {
    co_await engine::waitRealtime(kCloseSeconds);
    if (index > 4) engine::Device::current().openUrl(StoreLink());
    if (main) main->setActive(false);
}

void RateGame::ButtonStar(int index) {
    engine::SettingsStore::global().setInt(kRatedKey, 1);
    // With index 3, slots 0 to 2 turn gold and slots 3 and 4 go dark, so a lower second choice
    // also clears stars lit before.
    for (size_t i = 0; i < star.size() && i < 5; ++i)
        if (star[i]) star[i]->sprite = static_cast<int>(i) < index ? starGold : starFail;
    startRoutine("CloseLater", CloseLater(index));
}

void RateGame::OpenPopUp(bool check) {
    if (main) main->setActive(check);
}
