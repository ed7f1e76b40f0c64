/*
 * Looks a font up in two folders in order, loads the first acceptable copy into a process-wide map
 * keyed by full path, and later hands out read-only streams over those bytes. One mutex guards the
 * map in both steps, and open() succeeds only with a path that find() has already returned.
 */
#include "platform/render/FontFile.h"

#include <map>
#include <mutex>

#include "platform/engine/DataDir.h"
#include "platform/engine/FileLimits.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// Never destroyed: a font still open when the process ends reads from these.
std::map<std::string, std::string>& fonts() {
    static auto* loaded = new std::map<std::string, std::string>();
    return *loaded;
}
std::mutex& fontsMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string FontFile::find(const std::string& file) {
    std::lock_guard<std::mutex> lock(fontsMutex());
    for (const std::string& dir :
         {DataDir::root() + "/fonts/", std::string("/usr/share/fonts/truetype/dejavu/")}) {
        const std::string path = dir + file;
        // A refused file is not remembered, so a later call reads it again.
        if (fonts().count(path)) return path;
        std::string why;
        auto bytes = FileLimits::read(path, FileLimits::kFontBytes, why);
        if (!bytes) {
            if (why != FileLimits::kMissing) logWarn("ui", "font {} refused ({})", path, why);
            continue;
        }
        fonts().emplace(path, std::move(*bytes));
        return path;
    }
    return {};
}

SDL_RWops* FontFile::open(const std::string& path) {
    std::lock_guard<std::mutex> lock(fontsMutex());
    auto it = fonts().find(path);
    if (it == fonts().end()) return nullptr;
    // The stream points into the map's string without copying it; map entries stay put when other
    // fonts are added, so earlier streams keep working.
    return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
}

}  // namespace engine
