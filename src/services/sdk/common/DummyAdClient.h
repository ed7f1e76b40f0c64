#pragma once
// Interstitial client of builds without the native service: log lines only (category "sdk"),
// never a callback.
#include "services/sdk/common/IntertitialAdClient.h"

namespace SDK::Common {

class DummyAdClient : public IntertitialAdClient {
  public:
    DummyAdClient();

    void setAdListener() override;
    void loadAds(const std::string& param) override;
    void loadAds() override;
    void loadAndShowAds(const std::string& param) override;
    void showAds(const std::string& param) override;
    void showAds() override;
    void showTest(const std::string& str) override;
};

}  // namespace SDK::Common
