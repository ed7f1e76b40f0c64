#pragma once
// The companion upgrade popup: the first button moves her from look 0 to look 1, the second from
// look 1 to look 2 (stored as "KeyGirl"). Only the next step is clickable and its arrow plays
// "ArrowUpgradeGirl"; at the last look no button is clickable and the third arrow plays. The
// upgrade is free ("WatchAdsUpgrade" shows no video). The companion views pick the new look up
// the next time they set themselves up.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class PopUpgradeGirl : public engine::Component {
    RAVELOCK_COMPONENT(PopUpgradeGirl)
  public:
    static constexpr const char* kArrowState = "ArrowUpgradeGirl";
    static constexpr const char* kIdleState = "Idle";

    engine::Ref<engine::Button> btnUpgrade1;
    engine::Ref<engine::Button> btnUpgrade2;
    engine::Ref<engine::Animator> arrow1;
    engine::Ref<engine::Animator> arrow2;
    engine::Ref<engine::Animator> arrow3;
    bool checkChangeGirl = false;  // the look changed while the popup was open

    PopUpgradeGirl();

    void SetUp();
    void WatchAdsUpgrade(int number);
    // Stores look `number` (1 or 2) and rearranges the popup; other numbers change nothing.
    void Success(int number);
    void Close();
};
