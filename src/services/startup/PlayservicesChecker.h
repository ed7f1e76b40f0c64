#pragma once
// The store check run before the first ad request: ads run only on a device that has the
// platform's store app. When created it asks whether "com.android.vending" is installed; on its
// first frame it switches the ad placements' object on or off to match.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayservicesChecker : public engine::Component {
    RAVELOCK_COMPONENT(PlayservicesChecker)
  public:
    static constexpr const char* kStorePackage = "com.android.vending";

    engine::Ref<engine::GameObject> AdsManagerGO;
    bool serviceavlbl = false;

    PlayservicesChecker();

    void awake() override;
    void start() override;

    // Whether an app with that package id can be launched on this device.
    static bool IsAppInstalled(std::string_view package);
};
