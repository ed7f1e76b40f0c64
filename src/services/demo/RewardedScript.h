#pragma once
// The demo of the native rewarded video: makes the facade (kept in ConstantSdk::rewardAds),
// hears its four events and shows the last one in txtCheckCompleted.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

class RewardedScript : public engine::Component {
    RAVELOCK_COMPONENT(RewardedScript)
  public:
    engine::Ref<engine::Text> txtCheckCompleted;

    RewardedScript();

    void start() override;
    void LoadRewarded();
    void ShowRewarded();
    void LoadAndShowRewarded();

  private:
    void say(const std::string& text);
};
