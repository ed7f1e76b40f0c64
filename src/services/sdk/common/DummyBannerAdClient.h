#pragma once
// Banner client of builds without the native service: log lines only (category "sdk").
#include "services/sdk/common/BannerAdClient.h"

namespace SDK::Common {

class DummyBannerAdClient : public BannerAdClient {
  public:
    DummyBannerAdClient();

    void showBanner(std::int32_t position) override;
    void hideBanner() override;
};

}  // namespace SDK::Common
