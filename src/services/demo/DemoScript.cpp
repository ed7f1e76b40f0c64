/*
 * Drives a test screen for ads, analytics events and rating. start() creates the interstitial
 * control, hooks its load events, requests the game_over placement and binds three promotion
 * buttons. The load event sets isLoaded, which gamePlayOnclick() checks before showing. Rating,
 * events, exit ads and pause reports go through the one SDKControl that DemoSdk::facade() returns.
 */
#include "services/demo/DemoScript.h"

#include "platform/ads/VideoAdService.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "services/demo/DemoSdk.h"
#include "services/sdk/api/SDKControl.h"

DemoScript::DemoScript() {
    operation("gamePlayOnclick", [this] { gamePlayOnclick(); });
    operation("ShowTimeAds", [this] { ShowTimeAds(); });
    operation("ShowRewardedAd", [this] { ShowRewardedAd(); });
    operation("LogEventTest", [this] { LogEventTest(); });
    operation("RateGame", [this] { RateGame(); });
    field("isLoaded", &isLoaded);
}

void DemoScript::start() {
    isLoaded = false;
    SDK::Api::SDKControl& sdk = DemoSdk::facade();
    std::string rate = sdk.getRatingDialog();
    if (rate.empty())
        engine::logInfo("demo", "Không ép rate");
    else
        engine::logInfo("demo", "Content Rate : {}", rate);

    interAdControl = std::make_unique<SDK::Api::InterstitialAdControl>();
    interAdControl->setAdListener();
    // The load event may arrive after this component is gone, so the handler tests a Ref before it
    // writes isLoaded.
    engine::Ref<DemoScript> self(this);
    interAdControl->AdLoaded.add(
        [self](SDK::Api::InterstitialAdControl*, const SDK::Api::AdListenerEventAgr& a) {
            if (self && a.param == "game_over") self->isLoaded = true;
        });
    interAdControl->AdError.add(
        [](SDK::Api::InterstitialAdControl*, const SDK::Api::AdListenerEventAgr& a) {
            engine::logInfo("demo", "Load ads error {}", a.error);
        });
    // Requested after the handlers are added, so a result reported during the call is not missed.
    interAdControl->loadAds("game_over");

    // Counted safely: no list counts as no games.
    engine::logInfo("demo", "Moregame {}", DemoSdk::MoreAppCount());
    // The index ties button, list entry and fallback together: button 1 gets list entry 1, or the
    // store page of packages[1] when the list holds fewer than two games.
    for (int i = 0; i < 3; ++i)
        DemoSdk::BindPromotion(btn_mg[i].get(), i, DemoSdk::StorePage(packages[i]));
}

// The back key quits the app only when no exit ad is loaded; otherwise the ad is shown and this
// method does not quit.
void DemoScript::update() {
    if (!engine::Input::backPressed()) return;
    SDK::Api::SDKControl& sdk = DemoSdk::facade();
    if (sdk.isExitAdsLoad())
        sdk.showExitAds();
    else
        engine::Device::current().quit();
}

void DemoScript::gamePlayOnclick() {
    if (isLoaded)
        interAdControl->showAds("game_over");
    else
        engine::logInfo("demo", "Load Ads Game_over error ");
}

// Needs start() to have run, since interAdControl is null until then.
void DemoScript::ShowTimeAds() {
    interAdControl->showTimeAds();
}

void DemoScript::ShowRewardedAd() {
    auto& video = engine::VideoAdService::current();
    if (!video.isReady("rewardedVideo")) {
        engine::logInfo("demo", "no rewarded video is ready");
        return;
    }
    // Captures nothing, so the handler does not depend on this component still existing. The
    // outcome is only logged; no reward is given.
    video.show("rewardedVideo", [](engine::ShowResult r) {
        switch (r) {
            case engine::ShowResult::Failed:
                engine::logError("demo", "The ad failed to be shown.");
                break;
            case engine::ShowResult::Skipped:
                engine::logInfo("demo", "The ad was skipped before reaching the end.");
                break;
            case engine::ShowResult::Finished:
                engine::logInfo("demo", "The ad was successfully shown.");
                break;
        }
    });
}

void DemoScript::LogEventTest() {
    DemoSdk::facade().LogEventFirebase("Level_10", "Play_game");
}

void DemoScript::RateGame() {
    DemoSdk::facade().LogEventFirebase("Rate_button", "Click_button");
    DemoSdk::facade().RateGame();
}

void DemoScript::onApplicationPause(bool paused) {
    if (paused)
        DemoSdk::facade().OnPause();
    else
        DemoSdk::facade().OnResume();
}

// Quitting is reported through the same OnPause() call as an application pause.
void DemoScript::onApplicationQuit() {
    DemoSdk::facade().OnPause();
}
