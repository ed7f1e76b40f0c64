// Race level files: any bytes are refused or read, never a crash, a hang or a huge allocation;
// a level that reads is one the race can lay out (its grid, its distance to the line).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modes/race/RaceLevelFile.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RaceLevelLoad l = RaceLevelFile::parse(text, "level_fuzz.json");
    if (l.ok()) {
        const RaceLevel& lv = *l.level;
        float distance = lv.length();
        for (int slot = 0; slot < lv.cars(); ++slot) distance += lv.raceDistance(slot);
        (void)distance;
    } else {
        (void)l.error.text();
    }
    engine::Log::clearHistory();
    return 0;
}
