#pragma once
// The listener handed to "setRewardedVideoListener": a Java object implementing
// "b.a.RewardedVideoListener" whose four methods reach the rewarded control on the main thread.
#include <jni.h>

#include "platform/android/JniProxy.h"
#include "services/sdk/common/RAdListener.h"

namespace SDK::Android {

class AdRewardedListener {
  public:
    // Throws engine::JniException when the interface is missing.
    explicit AdRewardedListener(Common::RAdListener* listener);
    jobject object() const { return proxy_.object(); }

  private:
    engine::JniProxy proxy_;
};

}  // namespace SDK::Android
