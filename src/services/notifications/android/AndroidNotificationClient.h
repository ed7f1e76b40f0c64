#pragma once
// The notification client of the Android build: static calls of the plug-in class with the
// game's current activity. The activity and the class handle are looked up on the first call
// that needs them and kept; the launch tag is read from the activity of the moment.
//
// Contract: main thread. Failures (class or method missing, the plug-in throwing) are thrown
// as engine::JniException; an id saved before a failed call stays saved.
#include <string>

#include "platform/android/JavaClass.h"
#include "platform/android/JniRef.h"
#include "services/notifications/NotificationClient.h"

class AndroidNotificationClient : public NotificationClient {
  public:
    explicit AndroidNotificationClient(std::string pluginClassName);

    void clearAllNotification() override;
    void start(bool special, std::int32_t id, const std::string& title, const std::string& des,
               std::int32_t constant, std::int32_t timeDelay, const std::string& callBack) override;
    void CancelScheduledNotification(std::int32_t id) override;
    std::string takeLaunchCallback() override;

  private:
    void ensure();
    engine::JniRef applicationContext();

    std::string className_;
    engine::JniRef activity;
    engine::JavaClass pluginActivity;
};
