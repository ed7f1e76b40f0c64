// Derby arena files: any bytes are refused or read, never a crash, a hang or a huge allocation;
// in an arena that reads, the player and every opponent stand over a floor.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modes/derby/DerbyArenaFile.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DerbyArenaLoad l = DerbyArenaFile::parse(text, "arena_fuzz.json");
    if (l.ok()) {
        const DerbyArena& a = *l.level;
        if (!a.overFloor(a.player.position)) __builtin_trap();
        for (const DerbyOpponentData& o : a.opponents)
            if (!a.overFloor(o.start.position) || o.route.size() < 2) __builtin_trap();
    } else {
        (void)l.error.text();
    }
    engine::Log::clearHistory();
    return 0;
}
