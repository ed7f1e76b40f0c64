/*
 * Turns the game's reminder requests into calls on a single lazily made client and keeps the
 * stored id list in step with them. Scheduling appends a random id to the list, saves it and then
 * calls the client; cancelling walks the same list and empties it. The list is read from the store
 * afresh for each operation, so no copy is held between calls.
 */
#include "services/notifications/MyNotification.h"

#include <limits>

#include "services/ServiceRandom.h"
#include "services/notifications/DesktopNotificationClient.h"
#include "services/notifications/NotificationData.h"

#if defined(__ANDROID__)
#include "services/notifications/android/AndroidNotificationClient.h"
#endif

namespace {
// The one slot that client() and setClient() share. As a function-local static it is made on first
// use, whatever the order in which other statics are initialised.
std::unique_ptr<NotificationClient>& current() {
    static std::unique_ptr<NotificationClient> c;
    return c;
}
}  // namespace

// The reference stays good until setClient() replaces the object, so callers should not keep it
// for longer than one operation.
NotificationClient& MyNotification::client() {
    auto& c = current();
    if (!c) {
#if defined(__ANDROID__)
        c = std::make_unique<AndroidNotificationClient>(PluginActivityClassName);
#else
        c = std::make_unique<DesktopNotificationClient>();
#endif
    }
    return *c;
}

void MyNotification::setClient(std::unique_ptr<NotificationClient> c) {
    current() = std::move(c);
}

void MyNotification::SendPush(const std::string& title, const std::string& des,
                              std::int32_t timeDelay, bool isSpecial, const std::string& callBack) {
    std::int32_t id = ServiceRandom::range(0, std::numeric_limits<std::int32_t>::max());
    // This is a copy of the stored record, so the new id is kept only because SaveInstance()
    // writes it back.
    NotificationData data = NotificationData::GetInstance();
    data.notificationID.push_back(id);
    data.SaveInstance();
    client().start(isSpecial, id, title, des, 1, timeDelay, callBack);
}

void MyNotification::CancelAllDisplayNotification() {
    client().clearAllNotification();
}

void MyNotification::CancelAllScheduleNotification() {
    NotificationData data = NotificationData::GetInstance();
    NotificationClient& c = client();
    // The list is emptied and saved only after the whole loop. If one cancel throws, the stored
    // ids stay as they were and a later call goes through them again.
    for (std::int32_t id : data.notificationID) c.CancelScheduledNotification(id);
    data.notificationID.clear();
    data.SaveInstance();
}

std::string MyNotification::GetNotificationCallback() {
    return client().takeLaunchCallback();
}

const std::vector<MyNotification::Reminder>& MyNotification::ReminderSeries() {
    // Delays are in seconds: day1 is 86400, one full day. The tags day11 to day71 are the same
    // seven days plus 18000 s, so day11 is 104400, or one day and five hours.
    static const std::vector<Reminder> series = {
        {"day1", 86400, "Thank you for download my game. Do you want to play game now?"},
        {"day2", 172800, "Start game to get reward now !"},
        {"day3", 259200, "Hey! It's time for relax. "},
        {"day4", 345600, "Now you can get back to finish mission."},
        {"day5", 432000, "Go get your daily reward !"},
        {"day6", 518400, "Ready to return for an adventure ?"},
        {"day7", 604800, "Don't forget to relax your mind"},
        {"day11", 104400, "Open game to get daily reward!"},
        {"day21", 190800, "Open game to get daily reward!"},
        {"day31", 277200, "Open game to get daily reward!"},
        {"day41", 363600, "Open game to get daily reward!"},
        {"day51", 450000, "Open game to get daily reward!"},
        {"day61", 536400, "Open game to get daily reward!"},
        {"day71", 622800, "Open game to get daily reward!"},
        {"day10", 864000, "Hey! It's time for relax."},
        {"day15", 1295000, "Thank you for download my game.Do you want to play game now?"},
        {"day30", 2605000, "Open game to racing now !"},
    };
    return series;
}

void MyNotification::ScheduleReminders(const std::string& title) {
    CancelAllDisplayNotification();
    for (const Reminder& r : ReminderSeries())
        SendPush(title, r.des, r.timeDelay, true, r.callBack);
}
