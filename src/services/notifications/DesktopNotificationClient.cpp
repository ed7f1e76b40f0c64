/*
 * Stands in for the plug-in with an in-memory map of reminders keyed by id, plus log lines.
 * Nothing is timed or shown here: an entry stays in the map until its id is cancelled.
 */
#include "services/notifications/DesktopNotificationClient.h"

#include <utility>

#include "platform/engine/Log.h"

void DesktopNotificationClient::clearAllNotification() {
    engine::logInfo("notify", "cleared the notifications on display");
}

void DesktopNotificationClient::start(bool special, std::int32_t id, const std::string& title,
                                      const std::string& des, std::int32_t, std::int32_t timeDelay,
                                      const std::string& callBack) {
    // Scheduling an id again replaces its entry. The values follow the member order of Scheduled;
    // its first three are all strings, so a swap would still compile.
    scheduled_[id] = Scheduled{title, des, callBack, timeDelay, special};
    engine::logInfo("notify", "reminder {} in {} s, tag \"{}\": {}: {}", id, timeDelay, callBack,
                    title, des);
}

void DesktopNotificationClient::CancelScheduledNotification(std::int32_t id) {
    scheduled_.erase(id);
    engine::logInfo("notify", "cancelled reminder {}", id);
}

std::string DesktopNotificationClient::takeLaunchCallback() {
    return std::exchange(launch_, {});
}
