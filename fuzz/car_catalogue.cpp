// The car catalogue: any bytes are refused with a field or read, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modes/common/CarCatalog.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CarCatalogLoad l = CarCatalog::parse(text, "cars_fuzz.json");
    if (l.ok()) {
        for (const CarModel& c : l.catalog->cars()) (void)c.parameters();
    } else {
        (void)l.error.text();
    }
    engine::Log::clearHistory();
    return 0;
}
