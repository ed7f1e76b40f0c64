#pragma once
// The one place the game asks for advertising: three interstitial placements through the native
// service bridge, and rewarded videos through the video-ad service whose reward runs only when
// the video was watched to the end. Also the game's toast and its internet check.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/VideoAdService.h"
#include "platform/engine/Component.h"

namespace SDK::Api {
class InterstitialAdControl;
}

class AdsManager : public engine::Component {
    RAVELOCK_COMPONENT(AdsManager)
  public:
    AdsManager();
    ~AdsManager() override;

    // The live instance: the cached one, else the first active AdsManager in the loaded scenes.
    static AdsManager* Instance();

    void ShowAdsGameOver();
    void ShowAdsPause();
    void ShowAdsGamePlay();
    // `rewarded` runs once if the video is finished; an empty one keeps the stored reward.
    void ShowRewardedAd(std::function<void()> rewarded);
    void HandleShowResult(engine::ShowResult result);
    void ShowMessage(const std::string& msg);
    bool GetInternet() const;

    void awake() override;
    void start() override;

    std::function<void()> reward;
    std::unique_ptr<SDK::Api::InterstitialAdControl> fulladsGameOver;

    static constexpr const char* kRewardedPlacement = "rewardedVideo";

  private:
    engine::Routine Interstitial(std::string placement);
    bool woken_ = false;
};

// Marks objects that the video-unavailable state hides; it has no behaviour of its own.
class DisableVideoNotAvaialble : public engine::Component {
    RAVELOCK_COMPONENT(DisableVideoNotAvaialble)
};
