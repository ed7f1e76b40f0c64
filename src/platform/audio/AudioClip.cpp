/*
 * Finds how long a WAV file lasts without decoding it, and keeps one shared clip per name. load()
 * builds the path, takes the length from wavLength() and stores the clip in a static map.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

namespace engine {

float AudioClip::wavLength(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return -1;
    char riff[12];
    if (!f.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4))
        return -1;
    uint32_t byteRate = 0, dataSize = 0;
    bool haveFmt = false, haveData = false;
    // Stops at the data chunk without reading its samples, so the format chunk has to come before
    // it.
    while (!haveData) {
        char id[4];
        uint32_t size;
        if (!f.read(id, 4) || !f.read(reinterpret_cast<char*>(&size), 4)) break;
        if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
            char fmt[16];
            f.read(fmt, 16);
            std::memcpy(&byteRate, fmt + 8, 4);
            haveFmt = true;
            // RIFF pads odd chunks to an even length. With size 18 this skips 2 more bytes; with
            // 17, one byte and one of padding.
            f.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            dataSize = size;
            haveData = true;
        } else {
            f.seekg(size + (size & 1), std::ios::cur);
        }
    }
    if (!haveFmt || !haveData || byteRate == 0) return -1;
    // For example, 88200 bytes at 176400 bytes per second last 0.5 s.
    return static_cast<float>(dataSize) / static_cast<float>(byteRate);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = DataDir::root() + "/sounds/" + name + ".wav";
    float len = wavLength(path);
    if (len < 0) {
        logWarn("audio", "sound {} unreadable ({}); playing silence", name, path);
        len = 0;
    }
    auto clip = std::make_shared<AudioClip>(name, len, path);
    // Silent clips are cached too, so a missing file is logged once.
    cache[name] = clip;
    return clip;
}

}  // namespace engine
