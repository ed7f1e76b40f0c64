#pragma once
// The derby arena files (data/levels/derby/arena_NN.json): the arena's solid pieces (floors,
// walls, ramps), its "destructor" hazards, the fall-out depth, the start poses of the player and
// of every computer opponent with its route, the health spawn points, the coin markers and the
// rocket-ammo places, the match settings the controller reads and the look.
//
// Read as every level file is (modes/common/LevelFile.h): a wrong one is refused whole, naming
// the file and the field ("arena_03.json: opponents[2].route[1]: is not over the arena floor").
//
// Positions are world metres, +Y up; a pose's yaw is in degrees about +Y (0 faces -Z). A point
// a car or pickup stands on must lie over one of the floors (its footprint, seen from above).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "modes/common/LevelFile.h"

struct DerbyBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees (engine order); floors must stay level
};

struct DerbyHazard {
    glm::vec3 position{0.0f};  // the foot of the barrel
    float radius = 0.6f;
    float height = 1.2f;
};

struct DerbyPose {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

struct DerbyOpponentData {
    int car = 0;  // catalogue index of its car
    DerbyPose start;
    std::vector<glm::vec3> route;
};

struct DerbyPalette {
    glm::vec4 ground{0.35f, 0.3f, 0.25f, 1.0f};
    glm::vec4 floor{0.55f, 0.5f, 0.42f, 1.0f};
    glm::vec4 wall{0.85f, 0.25f, 0.2f, 1.0f};
    glm::vec4 accent{0.95f, 0.8f, 0.15f, 1.0f};
};

struct DerbyArena {
    int levelNumber = 0;
    std::string name;
    std::string file;
    float LevelTimer = 120.0f;
    float respawningTime = 10.0f;
    int Aispeed = 60;
    int nextwaypoinypassRadius = 5;
    int sky = 0;
    float fallOutY = -6.0f;  // top of the fall-out volume, below every floor
    DerbyPalette palette;
    std::vector<DerbyBox> floors, walls, ramps;
    std::vector<DerbyHazard> hazards;
    DerbyPose player;
    std::vector<DerbyOpponentData> opponents;
    std::vector<glm::vec3> health;
    int coinCount = 0;
    std::vector<glm::vec3> coinMarkers;
    std::vector<glm::vec3> rocketPlaces;
    // How many rocket-ammo pickups stand at once; pickup k moves among places k, k + n, k + 2n...
    int rocketPickups = 1;

    // True when (x, z) of `p` lies over a floor's footprint.
    bool overFloor(const glm::vec3& p) const;
};

struct DerbyArenaFormat {
    using Level = DerbyArena;
    static constexpr const char* kFolder = "levels/derby";
    static constexpr const char* kFilePrefix = "arena_";
    static constexpr int kLevelCount = 10;
    static constexpr int kMinOpponents = 3;
    static constexpr int kMaxOpponents = 5;
    static constexpr int kCarCount = 18;
    static DerbyArena read(LevelFileReader& r, const nlohmann::json& doc);
};

// DerbyArenaFile::load(path), parse(text, fileName), loadAll(dir, count), fileNameOf(7).
using DerbyArenaFile = LevelFile<DerbyArenaFormat>;
using DerbyArenaLoad = DerbyArenaFile::Load;
using DerbyArenaSet = DerbyArenaFile::Set;
