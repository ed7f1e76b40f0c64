/*
 * Passes interstitial calls to a client and turns the client's reports into events. The control
 * itself is the listener it hands to the factory, so on a device a report runs from the service
 * through the client's proxy to onLoaded, onError or onDismissed and out to the subscribers.
 */
#include "services/sdk/api/InterstitialAdControl.h"

#include "services/sdk/SDKClientFactory.h"

namespace SDK::Api {

// The events are declared before client, so they already exist when this pointer is handed out,
// and they outlive the client at destruction.
InterstitialAdControl::InterstitialAdControl() : client(SDKClientFactory::GetIAdClient(this)) {
    auto none = [](InterstitialAdControl*, const AdListenerEventAgr&) {};
    AdLoaded.add(none);
    AdError.add(none);
    AdDismissed.add(none);
}

InterstitialAdControl::~InterstitialAdControl() = default;

void InterstitialAdControl::setAdListener() {
    client->setAdListener();
}
void InterstitialAdControl::loadAds(const std::string& param) {
    client->loadAds(param);
}
void InterstitialAdControl::loadTimeAds() {
    client->loadAds();
}
void InterstitialAdControl::showAds(const std::string& param) {
    client->showAds(param);
}
void InterstitialAdControl::showTimeAds() {
    client->showAds();
}
void InterstitialAdControl::LoadAndShowTimeAds() {
    client->showAds();
}
void InterstitialAdControl::loadAndShowAds(const std::string& param) {
    client->loadAndShowAds(param);
}
void InterstitialAdControl::showTest(const std::string& str) {
    client->showTest(str);
}

void InterstitialAdControl::onLoaded(const std::string& param) {
    AdLoaded.raise(this, AdListenerEventAgr{"", param, ""});
}

// onError("game_over", "no fill") raises param "game_over" and error "no fill".
void InterstitialAdControl::onError(const std::string& param, const std::string& error) {
    AdError.raise(this, AdListenerEventAgr{"", param, error});
}

void InterstitialAdControl::onDismissed(const std::string& param) {
    AdDismissed.raise(this, AdListenerEventAgr{"", param, ""});
}

}  // namespace SDK::Api
