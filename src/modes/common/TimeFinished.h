#pragma once
// The countdown of a time-up panel and of the lives-lost popup: the panel's way out
// (`btnCancel`) stays hidden while `txtCountDown` counts from `maxTime` to 0, one step per
// second of real time. These panels are up while the game is frozen (time scale 0), so the
// count never waits for game time.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class TimeFinished : public engine::Component {
    RAVELOCK_COMPONENT(TimeFinished)
  public:
    engine::Ref<engine::Text> txtCountDown;
    engine::Ref<engine::GameObject> btnCancel;
    int maxTime = 5;
    int currentTime = 0;

    TimeFinished();

    // Starts (or starts over) the countdown from maxTime. The count stops if the panel is hidden.
    void CallStart();

  private:
    engine::Routine CountDown();
    void Show();
};
