// Stunt level files: any bytes are refused or read, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modes/stunt/StuntLevelFile.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    StuntLevelLoad l = StuntLevelFile::parse(text, "level_fuzz.json");
    if (l.ok()) {
        float length = 0;
        for (const TrackPiece& p : l.level->track.pieces) length += p.arcLength();
        (void)length;
    } else {
        (void)l.error.text();
    }
    engine::Log::clearHistory();
    return 0;
}
