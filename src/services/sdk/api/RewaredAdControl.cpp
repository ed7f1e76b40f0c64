/*
 * Passes rewarded-video calls to a client and raises one event for each kind of report coming
 * back. On a device, reports start only after setRewardedVideoListener, so call it before loading.
 */
#include "services/sdk/api/RewaredAdControl.h"

#include "services/sdk/ConstantSdk.h"
#include "services/sdk/SDKClientFactory.h"

namespace SDK::Api {

RewaredAdControl::RewaredAdControl() : client(SDKClientFactory::GetRewardedAdClient(this)) {
    // Separate from the shared handler below because this event carries AdListenerEventAgr, not
    // EventArgs.
    AdRewardedVideoAdFailedToLoad.add([](RewaredAdControl*, const AdListenerEventAgr&) {});
    auto none = [](RewaredAdControl*, const EventArgs&) {};
    AdRewardedFinish.add(none);
    AdRewardedVideoAdLoaded.add(none);
    AdRewardedVideoCloseWithoutRewarded.add(none);
}

RewaredAdControl::~RewaredAdControl() = default;

void RewaredAdControl::setRewardedVideoListener() {
    client->setRewardedVideoListener();
}
std::string RewaredAdControl::getRewardedAdsInfo() {
    return client->getRewardedAdsInfo();
}
void RewaredAdControl::loadRewarded() {
    client->loadRewarded(ConstantSdk::IDRewarded);
}
void RewaredAdControl::loadAndShowRewarded() {
    client->loadAndShowRewarded(ConstantSdk::IDRewarded);
}
void RewaredAdControl::showRewarded() {
    client->showRewarded();
}

void RewaredAdControl::onRewarded() {
    AdRewardedFinish.raise(this, EventArgs{});
}

void RewaredAdControl::onRewardedVideoAdFailedToLoad(const std::string& paramString) {
    // The failure text travels in param and error stays empty: "no fill" arrives as param. A
    // handler written like one for the interstitial AdError would find nothing in error.
    AdRewardedVideoAdFailedToLoad.raise(this, AdListenerEventAgr{"", paramString, ""});
}

void RewaredAdControl::onRewardedVideoAdLoaded() {
    AdRewardedVideoAdLoaded.raise(this, EventArgs{});
}

void RewaredAdControl::onVideoCloseWithOutRewarded() {
    AdRewardedVideoCloseWithoutRewarded.raise(this, EventArgs{});
}

}  // namespace SDK::Api
