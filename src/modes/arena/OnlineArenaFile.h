#pragma once
// The online arena's level file (data/levels/arena/online.json): the floor, the walls, where
// the six cars start, the health pickup places, the five opponents' routes, the safe zone, the
// props and the match settings. Positions are on the floor plane as [x, z] (metres, +Z towards
// the camera side), car starts as [x, z, heading in degrees].
//
// Read as every level file is (modes/common/LevelFile.h): a wrong one is refused whole, naming
// the file and the field ("online.json: routes[2][4]: lies outside the walls").
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "modes/common/LevelFile.h"

struct OnlineArena {
    static constexpr int kCars = 6;  // the player and five opponents

    std::string name;
    std::string file;  // where it was read from (for messages)
    float LevelTimer = 300.0f;
    float respawningTime = 12.0f;
    int Aispeed = 40;
    int nextwaypoinypassRadius = 8;
    glm::vec2 size{150, 150};  // floor inside the walls, x by z
    float wallHeight = 3.5f;
    glm::vec3 safeZone{130, 8, 130};  // the warning box's scale when it starts to shrink
    glm::vec4 floorColor{0.79f, 0.64f, 0.42f, 1}, wallColor{0.91f, 0.29f, 0.24f, 1},
        stripeColor{0.96f, 0.95f, 0.9f, 1}, rampColor{0.96f, 0.75f, 0.15f, 1},
        barrelColor{0.85f, 0.23f, 0.17f, 1};
    std::vector<glm::vec3> spawnPoints;          // x, z, heading; the player's first
    std::vector<glm::vec2> healthSpawnPoints;    // x, z
    std::vector<std::vector<glm::vec2>> routes;  // one per opponent
    std::vector<glm::vec3> ramps;                // x, z, heading
    std::vector<glm::vec2> barrels;              // hazards, x, z
};

struct OnlineArenaFormat {
    using Level = OnlineArena;
    static constexpr const char* kFolder = "levels/arena";
    static constexpr const char* kFileName = "online.json";
    // Refuses a file whose cars do not fit: 6 starts and 5 routes of at least 2 points, each
    // inside the walls, and a safe zone no larger than the floor.
    static OnlineArena read(LevelFileReader& r, const nlohmann::json& doc);
    static std::string defaultPath();  // the shipped arena
};

// OnlineArenaFile::load(path), parse(text, fileName).
using OnlineArenaFile = LevelFile<OnlineArenaFormat>;
using OnlineArenaLoad = OnlineArenaFile::Load;
