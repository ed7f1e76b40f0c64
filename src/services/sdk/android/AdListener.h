#pragma once
// The listener handed to "setAdListener": a Java object implementing "b.a.AdsListener" whose
// "onLoaded", "onError" and "onDismissed" reach the interstitial control on the main thread.
#include <jni.h>

#include "platform/android/JniProxy.h"
#include "services/sdk/common/IAdListener.h"

namespace SDK::Android {

class AdListener {
  public:
    // Throws engine::JniException when the interface is missing.
    explicit AdListener(Common::IAdListener* listener);
    jobject object() const { return proxy_.object(); }

  private:
    engine::JniProxy proxy_;
};

}  // namespace SDK::Android
