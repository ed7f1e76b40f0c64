#pragma once
// The one place that chooses how the game reaches the native service: the device clients
// (SDK::Android, over JNI) in an Android build, the dummy clients everywhere else. Each call
// builds a new client around the given listener.
#include <functional>
#include <memory>

#include "services/sdk/common/BannerAdClient.h"
#include "services/sdk/common/IAdListener.h"
#include "services/sdk/common/ISDKListener.h"
#include "services/sdk/common/IntertitialAdClient.h"
#include "services/sdk/common/RAdListener.h"
#include "services/sdk/common/RewardedAdClient.h"
#include "services/sdk/common/SDKClient.h"

namespace SDK {

class SDKClientFactory {
  public:
    static std::unique_ptr<Common::SDKClient> GetISDKClient(Common::ISDKListener* listener);
    static std::unique_ptr<Common::IntertitialAdClient> GetIAdClient(Common::IAdListener* listener);
    static std::unique_ptr<Common::BannerAdClient> GetIAdBannerClient();
    static std::unique_ptr<Common::RewardedAdClient> GetRewardedAdClient(
        Common::RAdListener* listener);
    // Whether the service clients it builds reach a service that can call back (the device
    // clients, or makers that say so); false for the dummy clients, which never answer.
    static bool HasNativeService();

    // Overrides the choice, for tests that run the device clients against a desktop JVM. A
    // member left empty keeps the platform's choice for that kind of client.
    struct Makers {
        std::function<std::unique_ptr<Common::SDKClient>(Common::ISDKListener*)> sdk;
        std::function<std::unique_ptr<Common::IntertitialAdClient>(Common::IAdListener*)> ad;
        std::function<std::unique_ptr<Common::BannerAdClient>()> banner;
        std::function<std::unique_ptr<Common::RewardedAdClient>(Common::RAdListener*)> rewarded;
        // With `sdk` set: whether that client stands for a service that can answer.
        bool native = true;
    };
    static void setMakers(Makers makers);
    static void resetMakers();
};

}  // namespace SDK
