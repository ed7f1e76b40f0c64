/*
 * Runs the count as a named routine: CallStart stops a running one first, so two never tick the
 * same number.
 */
#include "modes/common/TimeFinished.h"

#include <string>

#include "platform/engine/GameObject.h"

TimeFinished::TimeFinished() {
    operation("CallStart", [this] { CallStart(); });
    field("maxTime", &maxTime);
    field("currentTime", &currentTime);
}

void TimeFinished::CallStart() {
    stopRoutine("CountDown");
    currentTime = maxTime;
    Show();
    if (btnCancel) btnCancel->setActive(false);
    startRoutine("CountDown", CountDown());
}

engine::Routine TimeFinished::CountDown() {
    // With maxTime 0 the loop is skipped and the button comes back without a wait.
    while (currentTime > 0) {
        co_await engine::waitRealtime(1.0);
        --currentTime;
        Show();
    }
    if (btnCancel) btnCancel->setActive(true);
}

void TimeFinished::Show() {
    if (txtCountDown) txtCountDown->text = std::to_string(currentTime);
}
