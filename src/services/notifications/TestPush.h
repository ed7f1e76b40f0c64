#pragma once
// The notification test screen: schedule a plain or a special notification 5 s ahead, clear
// the ones on display, cancel every scheduled one, and show the tag the app was opened with.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

class TestPush : public engine::Component {
    RAVELOCK_COMPONENT(TestPush)
  public:
    engine::Ref<engine::Text> textCallBack;

    TestPush();

    void OnPushClick();
    void OnPushSpecialClick();
    void OnCalcelDisplay();
    void OnCancelPlanNoti();
    void OnGetCallBack();
};
