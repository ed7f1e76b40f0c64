/*
 * Connects the buttons of a test screen to the notification bridge, running each call inside a
 * wrapper that logs exceptions. The constructor registers the handlers by name, so a button has to
 * use the same spelling, OnCalcelDisplay included.
 */
#include "services/notifications/TestPush.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/ui/Widgets.h"
#include "services/notifications/MyNotification.h"

namespace {
// A test screen reports a missing plug-in instead of going down with it.
template <class F>
void guarded(const char* what, F f) {
    // Catches what derives from std::exception; anything else thrown still leaves the handler. The
    // operation's name goes into the log line to tell the buttons apart.
    try {
        f();
    } catch (const std::exception& e) {
        engine::logError("notify", "{} failed: {}", what, e.what());
    }
}
}  // namespace

TestPush::TestPush() {
    operation("OnPushClick", [this] { OnPushClick(); });
    operation("OnPushSpecialClick", [this] { OnPushSpecialClick(); });
    operation("OnCalcelDisplay", [this] { OnCalcelDisplay(); });
    operation("OnCancelPlanNoti", [this] { OnCancelPlanNoti(); });
    operation("OnGetCallBack", [this] { OnGetCallBack(); });
}

void TestPush::OnPushClick() {
    guarded("OnPushClick", [] {
        MyNotification::SendPush("This is tittle", "Day la mo ta cua noti", 5, false,
                                 "normal noti");
    });
}

void TestPush::OnPushSpecialClick() {
    guarded("OnPushSpecialClick", [] {
        MyNotification::SendPush("This is tittle1", "Day la mo ta cua noti1", 5, true,
                                 "special noti");
    });
}

void TestPush::OnCalcelDisplay() {
    guarded("OnCalcelDisplay", [] { MyNotification::CancelAllDisplayNotification(); });
}

void TestPush::OnCancelPlanNoti() {
    guarded("OnCancelPlanNoti", [] { MyNotification::CancelAllScheduleNotification(); });
}

void TestPush::OnGetCallBack() {
    // Declared outside the guarded call so that the label is updated even after a failure. It then
    // reads "Call back: " with no tag, the same as after a normal start.
    std::string tag;
    guarded("OnGetCallBack", [&] { tag = MyNotification::GetNotificationCallback(); });
    if (textCallBack) textCallBack->text = "Call back: " + tag;
}
