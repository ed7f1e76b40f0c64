/*
 * Finds the game's current activity by reading a static field of a configurable host class, and
 * derives the package name from it. The class name is read at each lookup, so a change affects
 * later lookups but not activities already fetched.
 */
#include "services/sdk/android/Utils.h"

#include "platform/android/JavaClass.h"
#include "platform/android/JniException.h"
#include "platform/engine/Log.h"

namespace SDK::Android {
namespace {
std::string& hostClass() {
    // Built on first use, so a call from another file's static initialiser finds it ready.
    static std::string name = Utils::DefaultHostActivityClassName;
    return name;
}
}  // namespace

void Utils::setHostActivityClass(std::string dottedName) {
    hostClass() = std::move(dottedName);
}
const std::string& Utils::hostActivityClass() {
    return hostClass();
}

engine::JniRef Utils::currentActivity() {
    try {
        auto host = engine::JavaClass::find(hostClass());
        engine::JniRef activity = host.getStaticField(CurrentActivityField);
        if (!activity)
            engine::logError("sdk", "{}.{} is null: native calls get no activity", hostClass(),
                             CurrentActivityField);
        return activity;
    } catch (const engine::JniException& e) {
        engine::logError("sdk", "no current activity: {}", e.what());
        return {};
    }
}

std::string Utils::packageName() {
    engine::JniRef activity = currentActivity();
    // The lookup reports failure as null, which is turned into an exception here.
    if (!activity) throw engine::JniException("getPackageName: no current activity");
    return engine::JavaClass::callMethodString(activity.get(), "getPackageName").value_or("");
}

}  // namespace SDK::Android
