#pragma once
// Process-wide holder of the native service facade and of what start-up fetched from it.
//
//   ConstantSdk::sdkControl = std::make_unique<SDK::Api::SDKControl>();   // start-up splash
//   if (ConstantSdk::sdkControl) ConstantSdk::sdkControl->OnPause();      // everyone else
//
// Contract: main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/sdk/MoreAppObject.h"
#include "services/sdk/api/RewaredAdControl.h"
#include "services/sdk/api/SDKControl.h"

class ConstantSdk {
  public:
    // The one service facade; null until the start-up splash creates it.
    static std::unique_ptr<SDK::Api::SDKControl> sdkControl;
    // The promoted games in the service's order; nullopt until start-up has parsed the data
    // (and kept when the service answered null).
    static std::optional<std::vector<MoreAppObject>> listMoreApp;
    // A native rewarded-video facade; null until a scene creates one.
    static std::unique_ptr<SDK::Api::RewaredAdControl> rewardAds;
    // The native rewarded-video unit id RewaredAdControl passes on; "" at start.
    static std::string IDRewarded;
};
