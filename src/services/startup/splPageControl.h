#pragma once
// The start-up controller. It creates the one native service facade, starts the service, and
// once the service answers fetches the promoted games and tries one start-up interstitial;
// then it opens the main menu (build index 1). Whenever the service or the ad keeps it waiting
// 7 s, it shows popupNetwork, whose start button opens the menu anyway, so the player is never
// stuck on the splash. On its first frame it starts the video-ad service and schedules the
// reminder notifications.
//
// Every path opens the menu once: a late answer after the menu was asked for, or after the
// scene was left, changes nothing. In a build without the native service (nothing will ever
// answer) the menu opens instead of the popup: in a window right after the splash's first
// picture has been shown, so the menu is built behind it and never a blank frame; without a
// window (or should no picture show) after kNoServiceSeconds.
//
// Contract: one per start-up scene; ConstantSdk::sdkControl is created here unless it exists.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/sdk/api/InterstitialAdControl.h"
#include "services/sdk/api/SDKControl.h"

class splPageControl : public engine::Component {
    RAVELOCK_COMPONENT(splPageControl)
  public:
    static constexpr double kNetworkWaitSeconds = 7.0;
    static constexpr double kNoServiceSeconds = 0.1;
    static constexpr const char* kStartPlacement = "start_app";

    std::unique_ptr<SDK::Api::InterstitialAdControl> interAdControl;
    engine::Ref<engine::GameObject> popupNetwork;
    engine::Ref<engine::GameObject> btnStartGame;
    std::string GameTitle = "Ravelock";

    splPageControl();
    ~splPageControl() override;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void HandleOnFinish(SDK::Api::SDKControl* sender, const SDK::Api::SDKInitListenerEventArgs& a);
    void onAdLoaded(SDK::Api::InterstitialAdControl* sender, const SDK::Api::AdListenerEventAgr& a);
    void onAdError(SDK::Api::InterstitialAdControl* sender, const SDK::Api::AdListenerEventAgr& a);
    void TaskOnClickPopUp();
    void InitPush();

    // True once the menu has been asked for; later answers change nothing.
    bool leaving() const { return leaving_; }
    // How many times the popup's routines fired (each adds the start button's handler once).
    int popupShows() const { return popupShows_; }

  private:
    engine::Routine CheckNetWorkError();
    void LoadMenu();

    int finishId_ = -1;
    bool leaving_ = false;
    int popupShows_ = 0;
};
