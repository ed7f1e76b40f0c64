#pragma once
// The native rewarded-video facade (the game's own rewarded videos go through the video-ad
// service instead; this one serves the demo scenes). Contract as InterstitialAdControl.
//
//   auto& r = *(ConstantSdk::rewardAds = std::make_unique<RewaredAdControl>());
//   r.setRewardedVideoListener();
//   r.AdRewardedFinish.add([](RewaredAdControl*, const EventArgs&) {...});
//   r.loadRewarded();   // unit id ConstantSdk::IDRewarded
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "services/sdk/api/AdListenerEventAgr.h"
#include "services/sdk/api/EventArgs.h"
#include "services/sdk/common/RAdListener.h"
#include "services/sdk/common/RewardedAdClient.h"

namespace SDK::Api {

class RewaredAdControl : public Common::RAdListener {
  public:
    using FailEvent = engine::Event<RewaredAdControl*, const AdListenerEventAgr&>;
    using PlainEvent = engine::Event<RewaredAdControl*, const EventArgs&>;

    RewaredAdControl();
    ~RewaredAdControl() override;
    RewaredAdControl(const RewaredAdControl&) = delete;
    RewaredAdControl& operator=(const RewaredAdControl&) = delete;

    FailEvent AdRewardedVideoAdFailedToLoad;  // param = the service's text
    PlainEvent AdRewardedFinish;
    PlainEvent AdRewardedVideoAdLoaded;
    PlainEvent AdRewardedVideoCloseWithoutRewarded;

    void setRewardedVideoListener();
    std::string getRewardedAdsInfo();
    // Both pass ConstantSdk::IDRewarded as the unit id, read at the moment of the call.
    void loadRewarded();
    void loadAndShowRewarded();
    void showRewarded();

    void onRewarded() override;
    void onRewardedVideoAdFailedToLoad(const std::string& paramString) override;
    void onRewardedVideoAdLoaded() override;
    void onVideoCloseWithOutRewarded() override;

    std::unique_ptr<Common::RewardedAdClient> client;
};

}  // namespace SDK::Api
