/*
 * Works out how long a WAV file plays from its chunk headers, without decoding samples, and hands
 * out clips cached by name. load turns the parser's -1 into a silent clip of length 0, so its
 * callers get a clip either way.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <map>

#include "platform/engine/DataDir.h"
#include "platform/engine/FileLimits.h"
#include "platform/engine/Log.h"

namespace engine {

float AudioClip::wavLength(const std::string& path) {
    std::string why;
    auto bytes = FileLimits::read(path, FileLimits::kSoundBytes, why);
    return bytes ? wavLengthOf(*bytes) : -1;
}

float AudioClip::wavLengthOf(std::string_view f) {
    auto u32 = [&f](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, f.data() + at, 4);
        return v;
    };
    // The 12 bytes checked here are what lets the loop start at 12 without f.size() - at wrapping
    // below zero.
    if (f.size() < 12 || f.compare(0, 4, "RIFF") != 0 || f.compare(8, 4, "WAVE") != 0) return -1;
    uint32_t byteRate = 0, dataSize = 0;
    bool haveFmt = false, haveData = false;
    size_t at = 12;
    while (!haveData && f.size() - at >= 8) {
        const std::string_view id = f.substr(at, 4);
        const uint32_t size = u32(at + 4);
        at += 8;
        if (id == "fmt " && size >= 16 && f.size() - at >= 16) {
            byteRate = u32(at + 8);
            haveFmt = true;
        } else if (id == "data") {
            dataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even length, so a size of 7 skips 8 bytes. The sum is 64-bit
        // because the largest odd size plus 1 would wrap to 0 in 32 bits.
        const uint64_t skip = uint64_t{size} + (size & 1);
        if (skip > f.size() - at) break;
        at += static_cast<size_t>(skip);
    }
    if (!haveFmt || !haveData || byteRate == 0) return -1;
    // Bytes divided by bytes per second: 441000 at 176400 gives 2.5 seconds.
    return static_cast<float>(dataSize) / static_cast<float>(byteRate);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = DataDir::root() + "/sounds/" + name + ".wav";
    std::string why;
    float len = -1;
    if (auto bytes = FileLimits::read(path, FileLimits::kSoundBytes, why)) {
        len = wavLengthOf(*bytes);
        if (len < 0) why = "not a PCM WAV file";
    }
    if (len < 0) {
        // Said once here; the device never opens a clip without a path, so it stays silent.
        logWarn("audio", "sound {} unreadable ({}: {}); playing silence", name, path, why);
        len = 0;
        path.clear();
    }
    auto clip = std::make_shared<AudioClip>(name, len, path);
    // Failures are cached too, so a file repaired while the game runs is not picked up until a
    // restart.
    cache[name] = clip;
    return clip;
}

}  // namespace engine
