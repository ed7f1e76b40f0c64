#pragma once
// The facade of the native advertising and analytics service: start-up, analytics, pause and
// resume, exit ads, more-apps data and rating. One lives for the whole process, created by the
// start-up splash and kept in ConstantSdk::sdkControl.
//
//   auto& sdk = *ConstantSdk::sdkControl;
//   int id = sdk.onFinish.add([](SDKControl* sender, const SDKInitListenerEventArgs& a) {...});
//   sdk.initSDK(settings.flurryId, settings.firebaseAppId, settings.firebaseKey);
//   sdk.onFinish.remove(id);
//
// Contract: main thread. Calls go straight to the client (see SDKClientFactory): a device
// client's failure is thrown as engine::JniException and not caught here. Events are raised on
// the main thread, with this control as the sender; each starts out with one empty handler, so
// raising with no subscriber does nothing. The control must outlive nothing it hands out: when it
// is destroyed its client goes with it and later service callbacks are dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "services/sdk/api/SDKInitListenerEventArgs.h"
#include "services/sdk/common/ISDKListener.h"
#include "services/sdk/common/SDKClient.h"

namespace SDK::Api {

class SDKControl {
    // The control is the client's listener through this member: the listener's operation and
    // the control's event share the name onFinish.
    class Listener : public Common::ISDKListener {
      public:
        explicit Listener(SDKControl& owner) : owner_(owner) {}
        void onFinish(std::int32_t intfinish, const std::string& str) override;

      private:
        SDKControl& owner_;
    };

  public:
    using FinishEvent = engine::Event<SDKControl*, const SDKInitListenerEventArgs&>;

    SDKControl();
    ~SDKControl();
    SDKControl(const SDKControl&) = delete;
    SDKControl& operator=(const SDKControl&) = delete;

    // Raised each time the service reports "onFinish".
    FinishEvent onFinish;

    void startSDK();
    void initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                 const std::string& firebaseKey);
    void initializeFacbookAds();
    void initializeFirebaseTracking(const std::string& s1, const std::string& s2,
                                    const std::string& s3, const std::string& s4,
                                    const std::string& s5);
    void OnPause();
    void OnResume();
    // s1 is the analytics event name, s2 its value.
    void LogEventFirebase(const std::string& s1, const std::string& s2);
    void exitApp();
    void showTest(const std::string& str);
    void showExitAds();
    void loadExitAds();
    bool isExitAdsLoad();
    // More-apps data (parse with MoreAppObject::parseList); nullopt when the service has none.
    std::optional<std::string> getMoreApp();
    std::string getRatingDialog();
    void setDefaultAds(const std::string& param, const std::string& type, const std::string& idads,
                       std::int32_t first, std::int32_t next, std::int32_t freAds,
                       std::int32_t freBottomAds, std::int32_t back, std::int32_t color);
    void setDefaultAdsAllParam(const std::string& type, const std::string& idads,
                               std::int32_t first, std::int32_t next, std::int32_t freAds,
                               std::int32_t freBottomAds, std::int32_t back, std::int32_t color);

    // The game's own package id: the activity's on a device, BuildSettings::packageName elsewhere.
    std::string GetPackageName() const;
    // Opens this game's store page ("market://details?id=" + GetPackageName()) with the device's
    // address opener.
    void RateGame();

  private:
    Listener listener_{*this};

  public:
    // Built once, at construction, from SDKClientFactory::GetISDKClient (declared after
    // listener_, which it is handed).
    std::unique_ptr<Common::SDKClient> client;
};

}  // namespace SDK::Api
