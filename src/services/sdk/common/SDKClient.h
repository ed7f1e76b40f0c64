#pragma once
// The native service's start-up, analytics, pause/resume, exit-ad, more-apps and rating calls.
// Implemented by the device client (SDK::Android::AndroidSDKClient) and by DummyClient.
//
// Contract: every call runs on the caller's thread; all but the queries are fire and forget.
// A device client's failure (class or method missing, the service throwing) is thrown as
// engine::JniException; the dummy never fails.
#include <cstdint>
#include <optional>
#include <string>

namespace SDK::Common {

class SDKClient {
  public:
    virtual ~SDKClient() = default;

    virtual void startSDK() = 0;
    virtual void initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                         const std::string& firebaseKey) = 0;
    virtual void initializeAppX(const std::string& s1, const std::string& s2, const std::string& s3,
                                const std::string& s4, const std::string& s5) = 0;
    virtual void initializeF() = 0;
    virtual void onPause() = 0;
    virtual void onResume() = 0;
    // s1 is the event name, s2 its value.
    virtual void logEvent(const std::string& s1, const std::string& s2) = 0;
    virtual void exitApp() = 0;
    virtual void showTest(const std::string& str) = 0;
    virtual void showExitAds() = 0;
    virtual void loadExitAds() = 0;
    virtual bool isExitAdLoaded() = 0;
    // The more-apps data (a JSON array, see MoreAppObject); nullopt when the service has none.
    virtual std::optional<std::string> getMoreApp() = 0;
    virtual std::string getRatingDialog() = 0;
    virtual void setDefaultAds(const std::string& param, const std::string& type,
                               const std::string& idads, std::int32_t first, std::int32_t next,
                               std::int32_t freAds, std::int32_t freBottomAds, std::int32_t back,
                               std::int32_t color) = 0;
    virtual void setDefaultAdsAllParam(const std::string& type, const std::string& idads,
                                       std::int32_t first, std::int32_t next, std::int32_t freAds,
                                       std::int32_t freBottomAds, std::int32_t back,
                                       std::int32_t color) = 0;
};

}  // namespace SDK::Common
