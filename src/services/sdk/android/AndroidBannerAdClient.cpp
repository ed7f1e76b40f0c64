/*
 * Forwards banner calls to static Java methods, passing the activity read once at construction.
 */
#include "services/sdk/android/AndroidBannerAdClient.h"

#include "platform/engine/Log.h"
#include "services/sdk/android/Utils.h"

namespace SDK::Android {

AndroidBannerAdClient::AndroidBannerAdClient() : activity_(Utils::currentActivity()) {
    std::string error;
    ads = engine::JavaClass::tryFind(Utils::AdsClassName, &error);
    // Construction survives a missing class: it is only logged here, and the first show or hide is
    // what throws.
    if (!ads.valid()) engine::logError("sdk", "{}", error);
}

void AndroidBannerAdClient::showBanner(std::int32_t position) {
    ads.callStaticVoid("showBanner", {activity_.get(), position});
}

void AndroidBannerAdClient::hideBanner() {
    ads.callStaticVoid("hideBanner", {activity_.get()});
}

}  // namespace SDK::Android
