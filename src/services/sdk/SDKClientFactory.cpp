/*
 * Picks the client implementation for each kind of service access. A maker set through setMakers
 * is asked first; otherwise the build's platform decides at compile time between device and dummy
 * clients. The makers are shared by the whole process, while each client made is owned by the
 * caller.
 */
#include "services/sdk/SDKClientFactory.h"

#include "services/sdk/common/DummyAdClient.h"
#include "services/sdk/common/DummyBannerAdClient.h"
#include "services/sdk/common/DummyClient.h"
#include "services/sdk/common/DummyRewardedAdClient.h"

#if defined(__ANDROID__)
#include "services/sdk/BuildSettings.h"
#include "services/sdk/android/AndroidBannerAdClient.h"
#include "services/sdk/android/AndroidInterstitialAdClient.h"
#include "services/sdk/android/AndroidRewaredAdClient.h"
#include "services/sdk/android/AndroidSDKClient.h"
#endif

namespace SDK {
namespace {
// Built on first use, so it is ready even when called during another file's static initialisation.
SDKClientFactory::Makers& makers() {
    static SDKClientFactory::Makers m;
    return m;
}
}  // namespace

std::unique_ptr<Common::SDKClient> SDKClientFactory::GetISDKClient(Common::ISDKListener* listener) {
    if (makers().sdk) return makers().sdk(listener);
#if defined(__ANDROID__)
    // This may be the first use of the build settings, in which case the settings file is read
    // here.
    return std::make_unique<Android::AndroidSDKClient>(listener, BuildSettings::get().appNumber);
#else
    (void)listener;
    return std::make_unique<Common::DummyClient>();
#endif
}

std::unique_ptr<Common::IntertitialAdClient> SDKClientFactory::GetIAdClient(
    Common::IAdListener* listener) {
    if (makers().ad) return makers().ad(listener);
#if defined(__ANDROID__)
    return std::make_unique<Android::AndroidInterstitialAdClient>(listener);
#else
    (void)listener;
    return std::make_unique<Common::DummyAdClient>();
#endif
}

std::unique_ptr<Common::BannerAdClient> SDKClientFactory::GetIAdBannerClient() {
    if (makers().banner) return makers().banner();
#if defined(__ANDROID__)
    return std::make_unique<Android::AndroidBannerAdClient>();
#else
    return std::make_unique<Common::DummyBannerAdClient>();
#endif
}

std::unique_ptr<Common::RewardedAdClient> SDKClientFactory::GetRewardedAdClient(
    Common::RAdListener* listener) {
    if (makers().rewarded) return makers().rewarded(listener);
#if defined(__ANDROID__)
    return std::make_unique<Android::AndroidRewaredAdClient>(listener);
#else
    (void)listener;
    return std::make_unique<Common::DummyRewardedAdClient>();
#endif
}

bool SDKClientFactory::HasNativeService() {
    // Only the sdk maker matters here. With just an ad maker set, the answer is still the
    // platform's: true on Android, false elsewhere.
    if (makers().sdk) return makers().native;
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

// Replaces the whole set: a maker from an earlier call is dropped even where the new member is
// empty. Clients already handed out are not replaced.
void SDKClientFactory::setMakers(Makers m) {
    makers() = std::move(m);
}
void SDKClientFactory::resetMakers() {
    makers() = Makers{};
}

}  // namespace SDK
