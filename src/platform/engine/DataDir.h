#pragma once
// Where the game's shipped data (cars, levels, sounds, pictures, fonts) is found at run time, so
// the game runs from its build tree, from an install under any prefix, or from a copy moved
// elsewhere. The first folder that holds the data wins:
//   1. $RAVELOCK_DATA_DIR, when set (a folder that lacks the data is reported and skipped);
//   2. "data" beside the executable;
//   3. "../share/ravelock" from the executable's folder (an install under any prefix);
//   4. the source tree's data folder (runs from the build tree);
//   5. the install's share folder as configured at build time.
// A folder holds the data when it has cars.json. Main thread only.
#include <string>
#include <vector>

namespace engine {

class DataDir {
  public:
    // The data folder, found on first use (a debug log line names it). When no candidate holds
    // the data, the source tree's folder is given, so loads fail with their own clear messages.
    static const std::string& root();
    // Every candidate in the order they are tried.
    static std::vector<std::string> candidates();
    // Replaces the folder (tests); an empty path finds it again on next use.
    static void setRoot(std::string dir);
};

}  // namespace engine
