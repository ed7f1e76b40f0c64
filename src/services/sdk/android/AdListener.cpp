/*
 * Receives the Java ad callbacks through a proxy and passes them on by method name; other names
 * are ignored. The lambda captures the raw listener pointer, so the listener must stay alive while
 * callbacks can arrive.
 */
#include "services/sdk/android/AdListener.h"

#include "services/sdk/android/Utils.h"

namespace SDK::Android {
namespace {
// Missing arguments read as empty text: onError with one argument passes an empty second string.
std::string textAt(const std::vector<engine::JavaValue>& a, size_t i) {
    return i < a.size() ? a[i].toString() : std::string();
}
}  // namespace

AdListener::AdListener(Common::IAdListener* listener)
    : proxy_({Utils::AdsListenerClassName},
             [listener](const std::string& method, const std::vector<engine::JavaValue>& args) {
                 if (!listener) return;
                 if (method == "onLoaded")
                     listener->onLoaded(textAt(args, 0));
                 else if (method == "onError")
                     listener->onError(textAt(args, 0), textAt(args, 1));
                 else if (method == "onDismissed")
                     listener->onDismissed(textAt(args, 0));
             }) {}

}  // namespace SDK::Android
