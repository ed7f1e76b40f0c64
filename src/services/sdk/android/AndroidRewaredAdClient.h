/*
 * Declares the client that ties a RAdListener to the Java rewarded-video class: calls go out
 * through rewarded_, reports come back through the proxies in listeners_.
 */
#pragma once
// The native rewarded-video client of the Android build: static calls of "b.a.Rewarded".
// Failure contract as AndroidSDKClient.
#include <memory>
#include <vector>

#include "platform/android/JavaClass.h"
#include "platform/android/JniRef.h"
#include "services/sdk/android/AdRewardedListener.h"
#include "services/sdk/common/RAdListener.h"
#include "services/sdk/common/RewardedAdClient.h"

namespace SDK::Android {

class AndroidRewaredAdClient : public Common::RewardedAdClient {
  public:
    explicit AndroidRewaredAdClient(Common::RAdListener* listener);
    ~AndroidRewaredAdClient() override;

    void setRewardedVideoListener() override;
    std::string getRewardedAdsInfo() override;
    void loadAndShowRewarded(const std::string& video_ads_id) override;
    void showRewarded() override;
    void loadRewarded(const std::string& video_ads_id) override;

  private:
    // Not owned; must outlive this client, whose proxies forward to it.
    Common::RAdListener* listener_;
    engine::JniRef activity_;
    engine::JavaClass rewarded_;
    // Grows by one per setRewardedVideoListener call and is emptied only by destruction.
    std::vector<std::unique_ptr<AdRewardedListener>> listeners_;
};

}  // namespace SDK::Android
