// Store files: any bytes on disk are opened as a store, set aside as damaged, or refused as not
// a store; reading and writing afterwards works, and nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {
fs::path& folder() {
    static fs::path dir;
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    // Memory-backed where there is one: every store write is synced to its disk.
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder() = base / ("ravelock-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(folder());
    std::atexit([] {
        std::error_code e;
        fs::remove_all(folder(), e);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder(), ec);
    const std::string file = (folder() / "settings.db").string();
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto notStore = engine::SettingsStore::notAStore(file);
    (void)notStore;
    {
        engine::SettingsStore store;
        store.open(file);
        (void)store.getInt("TotalPoints", 0);
        (void)store.getString("last_day_play");
        (void)store.entries();
        if (!store.setInt("TotalPoints", 7) || store.getInt("TotalPoints") != 7) __builtin_trap();
    }
    engine::Log::clearHistory();
    return 0;
}
