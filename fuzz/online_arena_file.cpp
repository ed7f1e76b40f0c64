// The online arena's file: any bytes are refused or read, never a crash, a hang or a huge
// allocation; an arena that reads has a start for every car and a route for every opponent.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modes/arena/OnlineArenaFile.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    OnlineArenaLoad l = OnlineArenaFile::parse(text, "online.json");
    if (l.ok()) {
        const OnlineArena& a = *l.level;
        if (a.spawnPoints.size() != OnlineArena::kCars ||
            a.routes.size() != OnlineArena::kCars - 1 || a.healthSpawnPoints.empty())
            __builtin_trap();
    } else {
        (void)l.error.text();
    }
    engine::Log::clearHistory();
    return 0;
}
