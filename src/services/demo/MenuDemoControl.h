#pragma once
// The service demo's menu: a banner while it is open, three promotion pairs, rating through the
// facade, and the back key's exit ad (or the quit panel, or quitting when neither is there).
#include <array>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/sdk/api/BannerAdControl.h"

class LoadingScenesControll;

class MenuDemoControl : public engine::Component {
    RAVELOCK_COMPONENT(MenuDemoControl)
  public:
    static constexpr int kBannerPosition = 2;

    std::string NextScenes;
    engine::Ref<LoadingScenesControll> _loading;
    std::unique_ptr<SDK::Api::BannerAdControl> bannerAd;
    engine::Ref<engine::GameObject> MoreGameQuit;
    std::array<engine::Ref<engine::GameObject>, 6> btn_mg;  // btn_mg1 .. btn_mg6
    std::string package1, package2, package3;
    // What stands for the banner on a screen without the native service.
    engine::Ref<engine::GameObject> bannerStrip;

    MenuDemoControl();

    void start() override;
    void update() override;
    void Play();
    void Rate();
    void QQQQQ();

  private:
    void showBanner(bool on);
};
