#pragma once
// The service client of the Android build: static calls of "b.a.App" (sdk), "b.a.AdConfig" (ads)
// and "b.a.FB" (fb_tracking) with the current activity captured at construction. Every call
// runs on the caller's thread and throws engine::JniException when it fails (a class missing at
// construction is logged there and reported by the first call that needs it).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/android/JavaClass.h"
#include "platform/android/JniRef.h"
#include "services/sdk/android/SDKListener.h"
#include "services/sdk/common/ISDKListener.h"
#include "services/sdk/common/SDKClient.h"

namespace SDK::Android {

class AndroidSDKClient : public Common::SDKClient {
  public:
    // `appNumber` identifies the game to the service in "start" and "init".
    AndroidSDKClient(Common::ISDKListener* listener, std::int32_t appNumber);
    ~AndroidSDKClient() override;

    void startSDK() override;
    void initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                 const std::string& firebaseKey) override;
    void initializeAppX(const std::string& s1, const std::string& s2, const std::string& s3,
                        const std::string& s4, const std::string& s5) override;
    void initializeF() override;
    void onPause() override;
    void onResume() override;
    void logEvent(const std::string& s1, const std::string& s2) override;
    void exitApp() override;
    void showTest(const std::string& str) override;
    void showExitAds() override;
    void loadExitAds() override;
    bool isExitAdLoaded() override;
    std::optional<std::string> getMoreApp() override;
    std::string getRatingDialog() override;
    void setDefaultAds(const std::string& param, const std::string& type, const std::string& idads,
                       std::int32_t first, std::int32_t next, std::int32_t freAds,
                       std::int32_t freBottomAds, std::int32_t back, std::int32_t color) override;
    void setDefaultAdsAllParam(const std::string& type, const std::string& idads,
                               std::int32_t first, std::int32_t next, std::int32_t freAds,
                               std::int32_t freBottomAds, std::int32_t back,
                               std::int32_t color) override;

  private:
    jobject newListener();

    Common::ISDKListener* listener_;
    std::int32_t appNumber_;
    engine::JniRef activity_;
    engine::JavaClass sdk;
    engine::JavaClass ads;
    engine::JavaClass fb_tracking;
    // Every listener handed to the service stays reachable until this client goes.
    std::vector<std::unique_ptr<SDKListener>> listeners_;
};

}  // namespace SDK::Android
