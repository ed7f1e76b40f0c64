/*
 * Runs a demo menu with a banner, six promotion buttons and the way into the next scene. start()
 * creates the banner control that showBanner() needs and binds the buttons. Play() hides the
 * banner and hands NextScenes to the loading object, or loads that scene directly when there is
 * none. The back key tries an exit ad, then the MoreGameQuit panel, and quits when neither is
 * there.
 */
#include "services/demo/MenuDemoControl.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "services/demo/DemoSdk.h"
#include "services/sdk/api/SDKControl.h"
#include "services/startup/LoadingScenesControll.h"

MenuDemoControl::MenuDemoControl() {
    operation("Play", [this] { Play(); });
    operation("Rate", [this] { Rate(); });
    operation("QQQQQ", [this] { QQQQQ(); });
    field("NextScenes", &NextScenes);
}

void MenuDemoControl::showBanner(bool on) {
    if (on)
        bannerAd->showBanner(kBannerPosition);
    else
        bannerAd->hideBanner();
    if (bannerStrip) bannerStrip->setActive(on);
}

void MenuDemoControl::start() {
    // The play screen's pause and result panels set the time scale to 0, so the menu resets it on
    // entry.
    engine::Time::setTimeScale(1);
    DemoSdk::facade();
    bannerAd = std::make_unique<SDK::Api::BannerAdControl>();
    showBanner(true);
    const std::string packages[3] = {package1, package2, package3};
    // Buttons pair and pair + 3 get the same game: pair 0 fills buttons 0 and 3, pair 2 fills 2
    // and 5.
    for (int pair = 0; pair < 3; ++pair) {
        const std::string fallback = DemoSdk::StorePage(packages[pair]);
        DemoSdk::BindPromotion(btn_mg[pair].get(), pair, fallback);
        DemoSdk::BindPromotion(btn_mg[pair + 3].get(), pair, fallback);
    }
}

void MenuDemoControl::update() {
    if (!engine::Input::backPressed()) return;
    SDK::Api::SDKControl& sdk = DemoSdk::facade();
    if (sdk.isExitAdsLoad()) {
        sdk.showExitAds();
        return;
    }
    sdk.showTest("Khong load dc exit ads");
    if (MoreGameQuit)
        MoreGameQuit->setActive(true);
    else
        QQQQQ();
}

void MenuDemoControl::Play() {
    showBanner(false);
    if (_loading) {
        // The target scene has to be set before the object is activated, so that it is there from
        // the start.
        _loading->NextScenes = NextScenes;
        _loading->gameObject().setActive(true);
        engine::Time::setTimeScale(0);
    } else {
        engine::SceneManager::loadScene(NextScenes);
    }
}

void MenuDemoControl::Rate() {
    DemoSdk::facade().RateGame();
}

void MenuDemoControl::QQQQQ() {
    engine::Device::current().quit();
}
