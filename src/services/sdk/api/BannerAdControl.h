#pragma once
// The banner facade; no events. Contract as SDKControl.
#include <cstdint>
#include <memory>

#include "services/sdk/common/BannerAdClient.h"

namespace SDK::Api {

class BannerAdControl {
  public:
    BannerAdControl();
    ~BannerAdControl();
    BannerAdControl(const BannerAdControl&) = delete;
    BannerAdControl& operator=(const BannerAdControl&) = delete;

    // `position` is the service's position code.
    void showBanner(std::int32_t position);
    void hideBanner();

    std::unique_ptr<Common::BannerAdClient> client;
};

}  // namespace SDK::Api
