/*
 * Forwards service calls to static methods of three Java classes, each looked up once at
 * construction together with the activity. startSDK and initSDK also hand over a fresh
 * SDKListener, through which the service's "onFinish" reaches listener_. The activity is not
 * refreshed, so a client made before an activity change keeps passing the old one.
 */
#include "services/sdk/android/AndroidSDKClient.h"

#include "platform/engine/Log.h"
#include "services/sdk/android/Utils.h"

namespace SDK::Android {
namespace {
// Returns the class even when it is invalid, after logging the reason, so that one missing class
// does not stop the constructor or the use of the other two.
engine::JavaClass classNamed(const char* name) {
    std::string error;
    auto c = engine::JavaClass::tryFind(name, &error);
    if (!c.valid()) engine::logError("sdk", "{}", error);
    return c;
}
}  // namespace

AndroidSDKClient::AndroidSDKClient(Common::ISDKListener* listener, std::int32_t appNumber)
    : listener_(listener),
      appNumber_(appNumber),
      activity_(Utils::currentActivity()),
      sdk(classNamed(Utils::SDKNewClassName)),
      ads(classNamed(Utils::AdsClassName)),
      fb_tracking(classNamed(Utils::FirebaseTrackingClassName)) {}

AndroidSDKClient::~AndroidSDKClient() = default;

// Returns a reference belonging to the stored proxy, so the listener is put in listeners_ before
// its object is handed out. Each call adds an entry: startSDK followed by initSDK leaves two, both
// forwarding to the same listener_.
jobject AndroidSDKClient::newListener() {
    listeners_.push_back(std::make_unique<SDKListener>(listener_));
    return listeners_.back()->object();
}

void AndroidSDKClient::startSDK() {
    sdk.callStaticVoid("start", {activity_.get(), appNumber_, newListener()});
}

void AndroidSDKClient::initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                               const std::string& firebaseKey) {
    // Here the number comes before the activity, while "start" takes the activity first.
    sdk.callStaticVoid(
        "init", {appNumber_, activity_.get(), flurryId, firebaseAppId, firebaseKey, newListener()});
}

void AndroidSDKClient::initializeAppX(const std::string& s1, const std::string& s2,
                                      const std::string& s3, const std::string& s4,
                                      const std::string& s5) {
    fb_tracking.callStaticVoid("initializeAppX", {activity_.get(), s1, s2, s3, s4, s5});
}

void AndroidSDKClient::initializeF() {
    sdk.callStaticVoid("initializeF", {activity_.get()});
    // The call above throws on failure, so this line is logged only after it has returned.
    engine::logInfo("sdk", "Init Facebook Ads Compledted !");
}

void AndroidSDKClient::onPause() {
    sdk.callStaticVoid("onPause");
}
void AndroidSDKClient::onResume() {
    sdk.callStaticVoid("onResume");
}

void AndroidSDKClient::logEvent(const std::string& s1, const std::string& s2) {
    fb_tracking.callStaticVoid("logEvent", {activity_.get(), s1, s2});
}

// Goes to the ads class as "onBackPress"; nothing here ends the process itself.
void AndroidSDKClient::exitApp() {
    ads.callStaticVoid("onBackPress", {activity_.get()});
}

void AndroidSDKClient::showTest(const std::string& str) {
    ads.callStaticVoid("showTest", {activity_.get(), str});
}

void AndroidSDKClient::showExitAds() {
    ads.callStaticVoid("showExitAds", {activity_.get()});
}
void AndroidSDKClient::loadExitAds() {
    ads.callStaticVoid("loadExitAds", {activity_.get()});
}
bool AndroidSDKClient::isExitAdLoaded() {
    return ads.callStaticBool("isExitAdLoaded");
}

// A missing string stays nullopt, so callers can tell it from an empty one; getRatingDialog folds
// both into "".
std::optional<std::string> AndroidSDKClient::getMoreApp() {
    return ads.callStaticString("getMoreApp", {activity_.get()});
}

std::string AndroidSDKClient::getRatingDialog() {
    return ads.callStaticString("getRatingDialog", {activity_.get()}).value_or("");
}

void AndroidSDKClient::setDefaultAds(const std::string& param, const std::string& type,
                                     const std::string& idads, std::int32_t first,
                                     std::int32_t next, std::int32_t freAds,
                                     std::int32_t freBottomAds, std::int32_t back,
                                     std::int32_t color) {
    ads.callStaticVoid("setDefaultAds", {activity_.get(), param, type, idads, first, next, freAds,
                                         freBottomAds, back, color});
}

void AndroidSDKClient::setDefaultAdsAllParam(const std::string& type, const std::string& idads,
                                             std::int32_t first, std::int32_t next,
                                             std::int32_t freAds, std::int32_t freBottomAds,
                                             std::int32_t back, std::int32_t color) {
    // Same Java name as in setDefaultAds but nine arguments instead of ten: without param, the
    // activity is followed directly by type.
    ads.callStaticVoid("setDefaultAds", {activity_.get(), type, idads, first, next, freAds,
                                         freBottomAds, back, color});
}

}  // namespace SDK::Android
