#pragma once
// The interstitial client of the Android build: static calls of "b.a.AdConfig". Placement
// calls pass the placement before the activity. Failure contract as AndroidSDKClient.
#include <memory>
#include <vector>

#include "platform/android/JavaClass.h"
#include "platform/android/JniRef.h"
#include "services/sdk/android/AdListener.h"
#include "services/sdk/common/IAdListener.h"
#include "services/sdk/common/IntertitialAdClient.h"

namespace SDK::Android {

class AndroidInterstitialAdClient : public Common::IntertitialAdClient {
  public:
    explicit AndroidInterstitialAdClient(Common::IAdListener* listener);
    ~AndroidInterstitialAdClient() override;

    void setAdListener() override;
    void loadAds(const std::string& param) override;
    void loadAds() override;
    void loadAndShowAds(const std::string& param) override;
    void showAds(const std::string& param) override;
    void showAds() override;
    // No native call: the service has no test interstitial.
    void showTest(const std::string& str) override;

  private:
    Common::IAdListener* listener_;
    engine::JniRef activity_;
    engine::JavaClass ads;
    std::vector<std::unique_ptr<AdListener>> listeners_;
};

}  // namespace SDK::Android
