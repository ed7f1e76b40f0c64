/*
 * Forwards rewarded-video calls to static methods of one Java class, with the activity found at
 * construction. Callbacks take the other way: Java proxy, AdRewardedListener, then the RAdListener
 * given to the constructor.
 */
#include "services/sdk/android/AndroidRewaredAdClient.h"

#include "platform/engine/Log.h"
#include "services/sdk/android/Utils.h"

namespace SDK::Android {

AndroidRewaredAdClient::AndroidRewaredAdClient(Common::RAdListener* listener)
    : listener_(listener), activity_(Utils::currentActivity()) {
    std::string error;
    rewarded_ = engine::JavaClass::tryFind(Utils::RewardedActivityClassName, &error);
    if (!rewarded_.valid()) engine::logError("sdk", "{}", error);
}

AndroidRewaredAdClient::~AndroidRewaredAdClient() = default;

void AndroidRewaredAdClient::setRewardedVideoListener() {
    // A new proxy per call, owned here before Java sees it; earlier ones are kept, not replaced.
    listeners_.push_back(std::make_unique<AdRewardedListener>(listener_));
    rewarded_.callStaticVoid("setRewardedVideoListener", {listeners_.back()->object()});
}

std::string AndroidRewaredAdClient::getRewardedAdsInfo() {
    return rewarded_.callStaticString("getRewardedAdsInfo", {activity_.get()}).value_or("");
}

// The activity goes first and the id second, the reverse of the interstitial placement calls.
void AndroidRewaredAdClient::loadAndShowRewarded(const std::string& video_ads_id) {
    rewarded_.callStaticVoid("loadAndShowRewarded", {activity_.get(), video_ads_id});
}

void AndroidRewaredAdClient::showRewarded() {
    rewarded_.callStaticVoid("showRewarded", {activity_.get()});
}

void AndroidRewaredAdClient::loadRewarded(const std::string& video_ads_id) {
    rewarded_.callStaticVoid("loadRewarded", {activity_.get(), video_ads_id});
}

}  // namespace SDK::Android
