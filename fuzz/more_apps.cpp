// The promoted-games list the native service hands over: any text gives a list, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Log.h"
#include "services/sdk/MoreAppObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto list = MoreAppObject::parseList(text);
    (void)list;
    engine::Log::clearHistory();
    return 0;
}
