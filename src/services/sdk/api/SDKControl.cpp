/*
 * Passes service calls to the client built by the factory and raises onFinish when the service
 * reports back. A report runs from the client to the nested Listener, then through its owner
 * reference to the event. Failures are not caught or retried here, so a client's exception reaches
 * the caller. The package name and the store page bypass the client.
 */
#include "services/sdk/api/SDKControl.h"

#include "platform/device/Device.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/SDKClientFactory.h"

#if defined(__ANDROID__)
#include "services/sdk/android/Utils.h"
#endif

namespace SDK::Api {

void SDKControl::Listener::onFinish(std::int32_t intfinish, const std::string& str) {
    // The event's sender is the control, not this helper, so the owner's address is passed.
    owner_.onFinish.raise(&owner_, SDKInitListenerEventArgs{intfinish, str});
}

// onFinish and listener_ are declared before client, so both exist when the factory gets the
// pointer, and both are still there while the client is being destroyed.
SDKControl::SDKControl() : client(SDKClientFactory::GetISDKClient(&listener_)) {
    onFinish.add([](SDKControl*, const SDKInitListenerEventArgs&) {});
}

SDKControl::~SDKControl() = default;

// On a device, startSDK and initSDK each register a further listener, and these all lead to the
// same onFinish event.
void SDKControl::startSDK() {
    client->startSDK();
}

void SDKControl::initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                         const std::string& firebaseKey) {
    client->initSDK(flurryId, firebaseAppId, firebaseKey);
}

void SDKControl::initializeFacbookAds() {
    client->initializeF();
}

void SDKControl::initializeFirebaseTracking(const std::string& s1, const std::string& s2,
                                            const std::string& s3, const std::string& s4,
                                            const std::string& s5) {
    client->initializeAppX(s1, s2, s3, s4, s5);
}

void SDKControl::OnPause() {
    client->onPause();
}
void SDKControl::OnResume() {
    client->onResume();
}

void SDKControl::LogEventFirebase(const std::string& s1, const std::string& s2) {
    client->logEvent(s1, s2);
}

void SDKControl::exitApp() {
    client->exitApp();
}
void SDKControl::showTest(const std::string& str) {
    client->showTest(str);
}
void SDKControl::showExitAds() {
    client->showExitAds();
}
void SDKControl::loadExitAds() {
    client->loadExitAds();
}
bool SDKControl::isExitAdsLoad() {
    return client->isExitAdLoaded();
}
std::optional<std::string> SDKControl::getMoreApp() {
    return client->getMoreApp();
}
std::string SDKControl::getRatingDialog() {
    return client->getRatingDialog();
}

void SDKControl::setDefaultAds(const std::string& param, const std::string& type,
                               const std::string& idads, std::int32_t first, std::int32_t next,
                               std::int32_t freAds, std::int32_t freBottomAds, std::int32_t back,
                               std::int32_t color) {
    client->setDefaultAds(param, type, idads, first, next, freAds, freBottomAds, back, color);
}

void SDKControl::setDefaultAdsAllParam(const std::string& type, const std::string& idads,
                                       std::int32_t first, std::int32_t next, std::int32_t freAds,
                                       std::int32_t freBottomAds, std::int32_t back,
                                       std::int32_t color) {
    client->setDefaultAdsAllParam(type, idads, first, next, freAds, freBottomAds, back, color);
}

std::string SDKControl::GetPackageName() const {
#if defined(__ANDROID__)
    // Looks the activity up afresh instead of using the client's; throws engine::JniException when
    // there is none.
    return Android::Utils::packageName();
#else
    return BuildSettings::get().packageName;
#endif
}

void SDKControl::RateGame() {
    // The address is built first, so when the package name cannot be read the exception leaves
    // before any page is opened.
    engine::Device::current().openUrl("market://details?id=" + GetPackageName());
}

}  // namespace SDK::Api
