#pragma once
// How the game reaches the notification plug-in. MyNotification is the only caller; it picks
// the device client on Android and the desktop client elsewhere (tests may hand it another).
//
// Contract: main thread. A device client's failure is thrown as engine::JniException.
#include <cstdint>
#include <string>

class NotificationClient {
  public:
    virtual ~NotificationClient() = default;

    // Removes the game's notifications that are on display.
    virtual void clearAllNotification() = 0;
    // Schedules one notification `timeDelay` seconds from now; `special` picks the plug-in's
    // "startSpecial" over "start". `constant` is the plug-in's own value (the game passes 1).
    virtual void start(bool special, std::int32_t id, const std::string& title,
                       const std::string& des, std::int32_t constant, std::int32_t timeDelay,
                       const std::string& callBack) = 0;
    virtual void CancelScheduledNotification(std::int32_t id) = 0;
    // The "call_back" tag of the notification that opened the app, removed from the launch so a
    // second read gives ""; "" for a normal start.
    virtual std::string takeLaunchCallback() = 0;
};
