/*
 * Drives a test screen for rewarded video through one shared control object. On start it puts a
 * fresh control into ConstantSdk and hooks handlers to it, and from then on the three button
 * operations just forward to that object. Results come back through the handlers, which write to
 * the log, to the screen's text, or to both.
 */
#include "services/demo/RewardedScript.h"

#include "platform/engine/Log.h"
#include "platform/ui/Widgets.h"
#include "services/demo/DemoSdk.h"
#include "services/sdk/ConstantSdk.h"

RewardedScript::RewardedScript() {
    operation("LoadRewarded", [this] { LoadRewarded(); });
    operation("ShowRewarded", [this] { ShowRewarded(); });
    operation("LoadAndShowRewarded", [this] { LoadAndShowRewarded(); });
}

// The text widget is optional: without one the message is dropped, and the handlers that also log
// still leave their line.
void RewardedScript::say(const std::string& text) {
    if (txtCheckCompleted) txtCheckCompleted->text = text;
}

void RewardedScript::start() {
    say("AAAAAAAAA");
    engine::logInfo("demo", "Khoi tao va set event rewared");
    DemoSdk::facade();
    // Each start replaces the shared control, so handlers added to an earlier one are not carried
    // over and have to be added again below.
    ConstantSdk::rewardAds = std::make_unique<SDK::Api::RewaredAdControl>();
    SDK::Api::RewaredAdControl& r = *ConstantSdk::rewardAds;
    r.setRewardedVideoListener();
    // The facade outlives this screen: the handlers hold it only weakly.
    engine::Ref<RewardedScript> self(this);
    // Logging comes before the check of self, so a failure is still logged after the screen has
    // gone; only the on-screen text needs the component.
    r.AdRewardedVideoAdFailedToLoad.add(
        [self](SDK::Api::RewaredAdControl*, const SDK::Api::AdListenerEventAgr& a) {
            engine::logInfo("demo", "Load Admob video fail");
            if (self)
                self->say("Load Admob video fail adsType=" + a.adsType + " param=" + a.param +
                          " error=" + a.error);
        });
    r.AdRewardedVideoAdLoaded.add([self](SDK::Api::RewaredAdControl*, const SDK::Api::EventArgs&) {
        engine::logInfo("demo", "Load Admob video completed");
        if (self) self->say("Load Admob video completed");
    });
    r.AdRewardedVideoCloseWithoutRewarded.add(
        [self](SDK::Api::RewaredAdControl*, const SDK::Api::EventArgs&) {
            if (self) self->say("Closed Video ads.");
        });
    r.AdRewardedFinish.add([self](SDK::Api::RewaredAdControl*, const SDK::Api::EventArgs&) {
        if (self) self->say("XEM xong Video Ads ");
        engine::logInfo("demo", "Xem xong video - Show phần thưởng");
    });
}

// Does nothing while no control exists, for example when a button is pressed before start() has
// run. The two methods below have the same guard.
void RewardedScript::LoadRewarded() {
    if (ConstantSdk::rewardAds) ConstantSdk::rewardAds->loadRewarded();
}
void RewardedScript::ShowRewarded() {
    if (ConstantSdk::rewardAds) ConstantSdk::rewardAds->showRewarded();
}
void RewardedScript::LoadAndShowRewarded() {
    if (ConstantSdk::rewardAds) ConstantSdk::rewardAds->loadAndShowRewarded();
}
