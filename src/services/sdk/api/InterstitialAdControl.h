#pragma once
// One interstitial facade. Several may exist at once, each with its own client and, after
// setAdListener(), its own listener registered with the service.
//
//   InterstitialAdControl ads;
//   ads.setAdListener();
//   ads.AdLoaded.add([](InterstitialAdControl* sender, const AdListenerEventAgr& a) {...});
//   ads.loadAds("game_over");   ...   ads.showAds("game_over");
//
// Contract: as SDKControl (main thread, failures thrown, events on the main thread with this
// control as the sender, each starting with one empty handler).
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "services/sdk/api/AdListenerEventAgr.h"
#include "services/sdk/common/IAdListener.h"
#include "services/sdk/common/IntertitialAdClient.h"

namespace SDK::Api {

class InterstitialAdControl : public Common::IAdListener {
  public:
    using AdEvent = engine::Event<InterstitialAdControl*, const AdListenerEventAgr&>;

    InterstitialAdControl();
    ~InterstitialAdControl() override;
    InterstitialAdControl(const InterstitialAdControl&) = delete;
    InterstitialAdControl& operator=(const InterstitialAdControl&) = delete;

    AdEvent AdLoaded;     // param = placement
    AdEvent AdError;      // param = placement, error = the service's text
    AdEvent AdDismissed;  // param = placement

    void setAdListener();
    void loadAds(const std::string& param);
    void loadTimeAds();
    void showAds(const std::string& param);
    void showTimeAds();
    // The same call as showTimeAds.
    void LoadAndShowTimeAds();
    void loadAndShowAds(const std::string& param);
    // Makes no native call on a device.
    void showTest(const std::string& str);

    // Listener side: what the service reports for this control.
    void onLoaded(const std::string& param) override;
    void onError(const std::string& param, const std::string& error) override;
    void onDismissed(const std::string& param) override;

    std::unique_ptr<Common::IntertitialAdClient> client;
};

}  // namespace SDK::Api
