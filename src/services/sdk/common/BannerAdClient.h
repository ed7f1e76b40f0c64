#pragma once
// Banners of the native service; the position code's meaning belongs to the service.
#include <cstdint>

namespace SDK::Common {

class BannerAdClient {
  public:
    virtual ~BannerAdClient() = default;

    virtual void showBanner(std::int32_t position) = 0;
    virtual void hideBanner() = 0;
};

}  // namespace SDK::Common
