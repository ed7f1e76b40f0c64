/*
 * Forwards the service's "onFinish" from a Java proxy to an ISDKListener, and ignores other method
 * names and a null listener.
 */
#include "services/sdk/android/SDKListener.h"

#include "services/sdk/android/Utils.h"

namespace SDK::Android {
namespace {
std::string textAt(const std::vector<engine::JavaValue>& a, size_t i) {
    return i < a.size() ? a[i].toString() : std::string();
}
}  // namespace

SDKListener::SDKListener(Common::ISDKListener* listener)
    : proxy_({Utils::SDKListenerClassName},
             [listener](const std::string& method, const std::vector<engine::JavaValue>& args) {
                 // Absent arguments become 0 and empty text: a lone 5 gives onFinish(5, "").
                 if (method == "onFinish" && listener)
                     listener->onFinish(args.empty() ? 0 : args[0].toInt(), textAt(args, 1));
             }) {}

}  // namespace SDK::Android
