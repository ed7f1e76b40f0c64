#pragma once
// What the native service reports about its start-up. Implemented by SDK::Api::SDKControl.
#include <cstdint>
#include <string>

namespace SDK::Common {

class ISDKListener {
  public:
    virtual ~ISDKListener() = default;
    // The service has finished starting; both values are the service's own.
    virtual void onFinish(std::int32_t intfinish, const std::string& str) = 0;
};

}  // namespace SDK::Common
