#pragma once
// The service client of builds without the native service: each call writes one line to the log
// (category "sdk") and does nothing else. Queries answer false or the empty string, and no
// listener is ever called back.
#include <string>
#include <string_view>

#include "services/sdk/common/SDKClient.h"

namespace SDK::Common {

class DummyClient : public SDKClient {
  public:
    DummyClient();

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

    // How an account key appears in the log: its first four characters and an ellipsis, so a
    // log shows which key was used without giving it away ("" stays "", short keys show none).
    static std::string maskSecret(std::string_view secret);
};

}  // namespace SDK::Common
