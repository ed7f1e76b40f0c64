#pragma once
// Names of the native service's classes and interfaces, and where the device clients find the
// game's current activity.
#include <string>

#include "platform/android/JniRef.h"

namespace SDK::Android {

class Utils {
  public:
    static constexpr const char* SDKNewClassName = "b.a.App";
    static constexpr const char* AdsClassName = "b.a.AdConfig";
    static constexpr const char* FirebaseTrackingClassName = "b.a.FB";
    static constexpr const char* AdsListenerClassName = "b.a.AdsListener";
    static constexpr const char* SDKListenerClassName = "b.a.RequestListener";
    static constexpr const char* RewardedActivityClassName = "b.a.Rewarded";
    static constexpr const char* RewardedListenerClassName = "b.a.RewardedVideoListener";

    // The host's player activity class, which publishes the foreground activity in its static
    // field "currentActivity". Set it before the first facade is created if the app's activity
    // class has another name.
    static constexpr const char* DefaultHostActivityClassName = "org.ravelock.game.GameActivity";
    static constexpr const char* CurrentActivityField = "currentActivity";
    static void setHostActivityClass(std::string dottedName);
    static const std::string& hostActivityClass();

    // The current activity; null (with an error line, category "sdk") when the host class or
    // its field cannot be read.
    static engine::JniRef currentActivity();
    // The current activity's package name ("getPackageName"). Throws engine::JniException.
    static std::string packageName();
};

}  // namespace SDK::Android
