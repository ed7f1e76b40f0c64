#pragma once
// A five-star popup that rates through the service facade: four or five stars close it and open
// the game's store page (SDKControl::RateGame); fewer show the feedback panel instead, and send
// nothing anywhere.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class starControl : public engine::Component {
    RAVELOCK_COMPONENT(starControl)
  public:
    std::vector<engine::Ref<engine::GameObject>> starObj;
    engine::Ref<engine::GameObject> FeedBack;
    engine::Ref<engine::GameObject> khung;
    engine::Ref<engine::GameObject> Par;

    starControl();

    void start() override;
    // `n` is the 0-based index of the tapped star.
    void clickStar(int n);
    void ClosePopUp();

  private:
    void light(int n);
};
