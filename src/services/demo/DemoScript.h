#pragma once
// The service demo of interstitials, analytics and rating: the "game_over" interstitial (shown
// only once loaded), the timed interstitial, a rewarded video through the video-ad service, a
// test analytics event, rating, three promotion buttons, and the back key's exit ad.
#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/sdk/api/InterstitialAdControl.h"

class DemoScript : public engine::Component {
    RAVELOCK_COMPONENT(DemoScript)
  public:
    std::unique_ptr<SDK::Api::InterstitialAdControl> interAdControl;
    bool isLoaded = false;
    std::array<engine::Ref<engine::GameObject>, 3> btn_mg;  // btn_mg1 .. btn_mg3
    std::array<std::string, 3> packages;

    DemoScript();

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void gamePlayOnclick();
    void ShowTimeAds();
    void ShowRewardedAd();
    void LogEventTest();
    void RateGame();
};
