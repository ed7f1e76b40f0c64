#pragma once
// The listener handed to the service's "start" and "init": a Java object implementing
// "b.a.RequestListener" whose "onFinish"(int, String) reaches the control's onFinish on the main
// thread. Dropped calls once this object is gone (see engine::JniProxy).
#include <jni.h>

#include "platform/android/JniProxy.h"
#include "services/sdk/common/ISDKListener.h"

namespace SDK::Android {

class SDKListener {
  public:
    // Throws engine::JniException when the interface is missing.
    explicit SDKListener(Common::ISDKListener* listener);
    jobject object() const { return proxy_.object(); }

  private:
    engine::JniProxy proxy_;
};

}  // namespace SDK::Android
