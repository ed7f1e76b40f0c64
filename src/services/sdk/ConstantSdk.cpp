/*
 * Defines the shared service state: both facades start null and listMoreApp starts unset.
 */
#include "services/sdk/ConstantSdk.h"

std::unique_ptr<SDK::Api::SDKControl> ConstantSdk::sdkControl;
std::optional<std::vector<MoreAppObject>> ConstantSdk::listMoreApp;
std::unique_ptr<SDK::Api::RewaredAdControl> ConstantSdk::rewardAds;
std::string ConstantSdk::IDRewarded;
