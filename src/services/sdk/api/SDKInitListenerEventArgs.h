#pragma once
// Arguments of SDKControl::onFinish, copied unchanged from the service's "onFinish".
#include <cstdint>
#include <string>

namespace SDK::Api {

struct SDKInitListenerEventArgs {
    std::int32_t paramInt = 0;
    std::string paramString;
};

}  // namespace SDK::Api
