// The build settings file: bad values are logged and left empty, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Log.h"
#include "services/sdk/BuildSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    BuildSettings s = BuildSettings::parse(text, "settings_fuzz.json");
    if (s.fallbackPackageIds.size() != 3) __builtin_trap();
    engine::Log::clearHistory();
    return 0;
}
