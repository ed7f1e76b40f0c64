#pragma once
// The game's bridge to the notification plug-in ("com.example.abc.pushnoty2.PushUtil") and the
// reminder series every start of the app schedules.
//
//   MyNotification::SendPush("Ravelock", "Go get your daily reward !", 432000, true, "day5");
//   std::string tag = MyNotification::GetNotificationCallback();   // "day5" after a tap on it
//
// Every scheduled id is kept in NotificationData ("notification_data") before the plug-in is
// called, so an id survives a failed call. The client is made on first use (the device client
// in an Android build, the desktop client elsewhere) and kept for the process.
//
// Contract: main thread. Device-client failures are thrown (engine::JniException) to the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/notifications/NotificationClient.h"

class MyNotification {
  public:
    static constexpr const char* PluginActivityClassName = "com.example.abc.pushnoty2.PushUtil";

    static void SendPush(const std::string& title, const std::string& des, std::int32_t timeDelay,
                         bool isSpecial, const std::string& callBack);
    static void CancelAllDisplayNotification();
    static void CancelAllScheduleNotification();
    static std::string GetNotificationCallback();

    // One reminder of the series scheduled at each start.
    struct Reminder {
        const char* callBack;
        std::int32_t timeDelay;  // seconds from the start
        const char* des;
    };
    static const std::vector<Reminder>& ReminderSeries();
    // Clears the reminders on display and schedules the whole series (special notifications)
    // under `title`. Earlier scheduled reminders stay: each start adds the series again.
    static void ScheduleReminders(const std::string& title);

    // The client in use (made on first use).
    static NotificationClient& client();
    // Replaces the client (tests); null goes back to the platform's choice on next use.
    static void setClient(std::unique_ptr<NotificationClient> c);
};
