/*
 * Finds the data folder by testing the candidates in order for cars.json and remembers the result,
 * so the disk is searched once. The environment variable and the executable's location are read at
 * run time, while the last two places are fixed by build macros.
 */
#include "platform/engine/DataDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/engine/Log.h"

#ifndef RAVELOCK_DATA_DIR
// Without a build setting this is relative, so it depends on the working directory.
#define RAVELOCK_DATA_DIR "data"
#endif
#ifndef RAVELOCK_INSTALL_DATA_DIR
#define RAVELOCK_INSTALL_DATA_DIR ""
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

std::optional<std::string>& chosen() {
    static std::optional<std::string> dir;
    return dir;
}

bool holdsData(const std::string& dir) {
    // The error code keeps the check from throwing: a folder that is missing or cannot be read
    // simply holds no data.
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(fs::path(dir) / "cars.json", ec);
}

std::string executableDir() {
    std::error_code ec;
    // Where this link cannot be read the result is empty, and candidates() leaves out both places
    // derived from it.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::vector<std::string> DataDir::candidates() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("RAVELOCK_DATA_DIR"); env && env[0]) out.push_back(env);
    if (std::string exe = executableDir(); !exe.empty()) {
        out.push_back((fs::path(exe) / "data").string());
        // For /opt/game/bin/ravelock this gives /opt/game/share/ravelock, and the line above
        // /opt/game/bin/data.
        out.push_back((fs::path(exe).parent_path() / "share" / "ravelock").string());
    }
    // The source tree before the configured install folder, so a run from the build tree never
    // reads an older install's data.
    out.push_back(RAVELOCK_DATA_DIR);
    if (std::string installed = RAVELOCK_INSTALL_DATA_DIR; !installed.empty())
        out.push_back(installed);
    return out;
}

const std::string& DataDir::root() {
    auto& dir = chosen();
    if (dir) return *dir;
    const char* env = std::getenv("RAVELOCK_DATA_DIR");
    if (env && env[0] && !holdsData(env))
        logError("data",
                 "RAVELOCK_DATA_DIR={} holds no game data (no cars.json); looking elsewhere", env);
    std::vector<std::string> all = candidates();
    for (const std::string& c : all)
        if (holdsData(c)) {
            dir = fs::weakly_canonical(c).string();
            logDebug("data", "game data in {}", *dir);
            return *dir;
        }
    // The fallback is remembered too, so the error is logged once and data added later is not
    // noticed until setRoot("") clears the choice.
    dir = RAVELOCK_DATA_DIR;
    logError("data", "no game data found (no cars.json in any of {} places, such as {})",
             all.size(), *dir);
    return *dir;
}

// Takes the folder as given, without looking for cars.json. References from an earlier root()
// should not be kept across this call.
void DataDir::setRoot(std::string d) {
    if (d.empty())
        chosen().reset();
    else
        chosen() = std::move(d);
}

}  // namespace engine
