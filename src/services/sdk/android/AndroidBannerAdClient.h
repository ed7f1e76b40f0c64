#pragma once
// The banner client of the Android build: static calls of "b.a.AdConfig". Failure contract as
// AndroidSDKClient.
#include "platform/android/JavaClass.h"
#include "platform/android/JniRef.h"
#include "services/sdk/common/BannerAdClient.h"

namespace SDK::Android {

class AndroidBannerAdClient : public Common::BannerAdClient {
  public:
    AndroidBannerAdClient();

    void showBanner(std::int32_t position) override;
    void hideBanner() override;

  private:
    engine::JniRef activity_;
    engine::JavaClass ads;
};

}  // namespace SDK::Android
