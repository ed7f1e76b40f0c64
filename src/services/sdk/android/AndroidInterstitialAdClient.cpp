/*
 * Forwards interstitial calls to static Java methods and brings the service's answers back through
 * proxy listeners. Activity and class are looked up once, at construction; results reach listener_
 * only after setAdListener has registered a proxy.
 */
#include "services/sdk/android/AndroidInterstitialAdClient.h"

#include "platform/engine/Log.h"
#include "services/sdk/android/Utils.h"

namespace SDK::Android {

AndroidInterstitialAdClient::AndroidInterstitialAdClient(Common::IAdListener* listener)
    : listener_(listener), activity_(Utils::currentActivity()) {
    std::string error;
    ads = engine::JavaClass::tryFind(Utils::AdsClassName, &error);
    if (!ads.valid()) engine::logError("sdk", "{}", error);
}

AndroidInterstitialAdClient::~AndroidInterstitialAdClient() = default;

void AndroidInterstitialAdClient::setAdListener() {
    // Stored before the call so that the proxy has an owner by the time Java receives it. A second
    // call appends a second proxy and leaves the first alive.
    listeners_.push_back(std::make_unique<AdListener>(listener_));
    ads.callStaticVoid("setAdListener", {listeners_.back()->object()});
}

void AndroidInterstitialAdClient::loadAds(const std::string& param) {
    ads.callStaticVoid("loadAds", {param, activity_.get()});
}

void AndroidInterstitialAdClient::loadAds() {
    ads.callStaticVoid("loadAds", {activity_.get()});
}

void AndroidInterstitialAdClient::loadAndShowAds(const std::string& param) {
    ads.callStaticVoid("loadAndShowAds", {param, activity_.get()});
}

void AndroidInterstitialAdClient::showAds(const std::string& param) {
    ads.callStaticVoid("showAds", {param, activity_.get()});
}

void AndroidInterstitialAdClient::showAds() {
    ads.callStaticVoid("showAds", {activity_.get()});
}

void AndroidInterstitialAdClient::showTest(const std::string&) {}

}  // namespace SDK::Android
