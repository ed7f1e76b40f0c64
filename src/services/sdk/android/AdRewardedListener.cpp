/*
 * Turns calls arriving on a Java proxy into calls on a RAdListener, chosen by comparing the method
 * name. The callback captures the raw pointer, so the listener must outlive any delivery.
 */
#include "services/sdk/android/AdRewardedListener.h"

#include "services/sdk/android/Utils.h"

namespace SDK::Android {

AdRewardedListener::AdRewardedListener(Common::RAdListener* listener)
    : proxy_({Utils::RewardedListenerClassName},
             [listener](const std::string& method, const std::vector<engine::JavaValue>& args) {
                 if (!listener) return;
                 // A name outside these four falls through and is ignored; a load failure without
                 // arguments reports an empty text.
                 if (method == "onRewarded")
                     listener->onRewarded();
                 else if (method == "onRewardedVideoAdLoaded")
                     listener->onRewardedVideoAdLoaded();
                 else if (method == "onVideoCloseWithOutRewarded")
                     listener->onVideoCloseWithOutRewarded();
                 else if (method == "onRewardedVideoAdFailedToLoad")
                     listener->onRewardedVideoAdFailedToLoad(args.empty() ? std::string()
                                                                          : args[0].toString());
             }) {}

}  // namespace SDK::Android
