/*
 * Forwards notification requests to static Java methods of the plug-in class over JNI. Scheduling,
 * clearing and cancelling first go through ensure(), which fills in the cached activity and class
 * handle or throws. Reading the launch tag needs neither cache and works on the current activity's
 * intent.
 */
#include "services/notifications/android/AndroidNotificationClient.h"

#include "platform/android/JniException.h"
#include "services/sdk/android/Utils.h"

namespace {
constexpr const char* kCallbackExtra = "call_back";
}

AndroidNotificationClient::AndroidNotificationClient(std::string pluginClassName)
    : className_(std::move(pluginClassName)) {}

// Each handle is looked up only while it is still empty, so a failed attempt is tried again on the
// next call. The activity is checked before the class lookup, and without one the method throws.
void AndroidNotificationClient::ensure() {
    if (!activity) activity = SDK::Android::Utils::currentActivity();
    if (!activity) throw engine::JniException("notifications: no current activity");
    if (!pluginActivity.valid()) pluginActivity = engine::JavaClass::find(className_);
}

// Calls ensure() itself, so methods that start here can use pluginActivity straight away.
engine::JniRef AndroidNotificationClient::applicationContext() {
    ensure();
    engine::JniRef context = engine::JavaClass::callMethod(activity.get(), "getApplicationContext");
    if (!context)
        throw engine::JniException("notifications: the activity has no application context");
    return context;
}

void AndroidNotificationClient::clearAllNotification() {
    engine::JniRef context = applicationContext();
    pluginActivity.callStaticVoid("clearAllNotification", {context.get()});
}

void AndroidNotificationClient::start(bool special, std::int32_t id, const std::string& title,
                                      const std::string& des, std::int32_t constant,
                                      std::int32_t timeDelay, const std::string& callBack) {
    engine::JniRef context = applicationContext();
    // Both plug-in methods are given the same arguments in the same order; only the method name
    // depends on special.
    pluginActivity.callStaticVoid(special ? "startSpecial" : "start",
                                  {context.get(), id, title, des, constant, timeDelay, callBack});
}

void AndroidNotificationClient::CancelScheduledNotification(std::int32_t id) {
    ensure();
    pluginActivity.callStaticVoid("CancelScheduledNotification", {activity.get(), id});
}

std::string AndroidNotificationClient::takeLaunchCallback() {
    engine::JniRef now = SDK::Android::Utils::currentActivity();
    // A missing activity or intent counts as a normal start and gives an empty tag, whereas
    // ensure() would throw.
    if (!now) return "";
    engine::JniRef intent = engine::JavaClass::callMethod(now.get(), "getIntent");
    if (!intent) return "";
    std::optional<std::string> tag = engine::JavaClass::callMethodString(
        intent.get(), "getStringExtra", {std::string(kCallbackExtra)});
    if (!tag) return "";
    // The activity keeps its intent, so without this removal a second read would report the same
    // tap again.
    engine::JavaClass::callMethod(intent.get(), "removeExtra", {std::string(kCallbackExtra)});
    return *tag;
}
