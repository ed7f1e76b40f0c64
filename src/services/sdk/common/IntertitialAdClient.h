#pragma once
// Interstitials of the native service. `param` is a placement name ("game_over", "pause",
// "gameplay", "start_app"); the overloads without it are the service's timed interstitial.
// Same failure contract as SDKClient.
#include <string>

namespace SDK::Common {

class IntertitialAdClient {
  public:
    virtual ~IntertitialAdClient() = default;

    // Hands the service a new listener for this client's outcomes.
    virtual void setAdListener() = 0;
    virtual void loadAds(const std::string& param) = 0;
    virtual void loadAds() = 0;
    virtual void loadAndShowAds(const std::string& param) = 0;
    virtual void showAds(const std::string& param) = 0;
    virtual void showAds() = 0;
    virtual void showTest(const std::string& str) = 0;
};

}  // namespace SDK::Common
