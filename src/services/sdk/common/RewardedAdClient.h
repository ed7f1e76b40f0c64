#pragma once
// Native rewarded videos. Same failure contract as SDKClient.
#include <string>

namespace SDK::Common {

class RewardedAdClient {
  public:
    virtual ~RewardedAdClient() = default;

    virtual void setRewardedVideoListener() = 0;
    virtual std::string getRewardedAdsInfo() = 0;
    virtual void loadAndShowRewarded(const std::string& video_ads_id) = 0;
    virtual void showRewarded() = 0;
    virtual void loadRewarded(const std::string& video_ads_id) = 0;
};

}  // namespace SDK::Common
