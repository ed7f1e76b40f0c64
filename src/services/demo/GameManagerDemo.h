#pragma once
// The service demo's play screen: win, lose with one second-chance offer (a rewarded video),
// pause on the back key, and the banner while playing. W and L are test keys for winning and
// losing.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/sdk/api/BannerAdControl.h"
#include "services/sdk/api/InterstitialAdControl.h"

class LoadingScenesControll;

class GameManagerDemo : public engine::Component {
    RAVELOCK_COMPONENT(GameManagerDemo)
  public:
    static GameManagerDemo* Instance();

    engine::Ref<LoadingScenesControll> _loading;
    engine::Ref<engine::GameObject> WinPanel, PausePanel, LosePanel, HsPanel;
    std::unique_ptr<SDK::Api::InterstitialAdControl> interAdControl;
    std::unique_ptr<SDK::Api::BannerAdControl> bannerAd;
    std::string nameMenu;
    int countHS = 0;
    engine::Ref<engine::GameObject> bannerStrip;

    GameManagerDemo();

    void awake() override;
    void start() override;
    void update() override;

    void WinCall();
    void LoseCall();
    void hs();
    void Resume();
    void Home();
    void Next();
    void Replay();

  private:
    void hideBanner();
    void go(const std::string& scene);
};
