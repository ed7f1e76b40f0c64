#pragma once
// Native rewarded-video client of builds without the native service: log lines only (category
// "sdk"), never a callback; getRewardedAdsInfo answers "" without a line.
#include "services/sdk/common/RewardedAdClient.h"

namespace SDK::Common {

class DummyRewardedAdClient : public RewardedAdClient {
  public:
    DummyRewardedAdClient();

    void setRewardedVideoListener() override;
    std::string getRewardedAdsInfo() override;
    void loadAndShowRewarded(const std::string& video_ads_id) override;
    void showRewarded() override;
    void loadRewarded(const std::string& video_ads_id) override;
};

}  // namespace SDK::Common
