// ISO 8601 dates (--now, stored dates): a text is read or refused; what is read is a real date
// that writes back to a text reading the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto t = engine::DateTime::parseIso(text);
    if (t) {
        if (!t->isValid()) __builtin_trap();
        (void)t->dayOfYear();
        auto again = engine::DateTime::parseIso(t->toIso());
        if (!again || *again != *t) __builtin_trap();
        if (engine::DateTime::fromUnixSeconds(t->toUnixSeconds()) != *t) __builtin_trap();
    }
    return 0;
}
