#pragma once
// The notification client of a build without the plug-in: it writes one plain line per
// scheduled reminder to the log (category "notify") and keeps what is scheduled, so that
// cancelling and the launch tag behave as on a device.
#include <map>

#include "services/notifications/NotificationClient.h"

class DesktopNotificationClient : public NotificationClient {
  public:
    struct Scheduled {
        std::string title, des, callBack;
        std::int32_t timeDelay = 0;
        bool special = false;
    };

    void clearAllNotification() override;
    void start(bool special, std::int32_t id, const std::string& title, const std::string& des,
               std::int32_t constant, std::int32_t timeDelay, const std::string& callBack) override;
    void CancelScheduledNotification(std::int32_t id) override;
    std::string takeLaunchCallback() override;

    // What a tap on a reminder would have started the app with.
    void setLaunchCallback(std::string tag) { launch_ = std::move(tag); }
    const std::map<std::int32_t, Scheduled>& scheduled() const { return scheduled_; }

  private:
    std::map<std::int32_t, Scheduled> scheduled_;
    std::string launch_;
};
