#pragma once
// The race level files (data/levels/race/level_NN.json): a circuit or a point-to-point course
// laid as a chain of track pieces (modes/common/TrackLayout.h), the start grid, the opponents,
// the checkpoint coins, the finish line, the time limit and the look (palette, sky, props).
// Places along the course are given as a distance along the centreline and a sideways offset
// from it (+ right), so they stay on the road whatever the shape.
//
// A circuit is one lap: its pieces end where they start, the grid stands a little past the
// finish line, and the cars cross the line again after the lap. A course ends at its finish.
//
// The grid faces along the world Z axis (the cars are held along Z until the lights turn
// green), the player starts at the back of it and the opponents ahead, two abreast.
//
// Read as every level file is (modes/common/LevelFile.h): a wrong one is refused whole, naming
// the file and the field ("level_03.json: opponents[4].speed: must be above 0").
#include <string>
#include <vector>

#include "modes/common/LevelFile.h"
#include "modes/common/TrackLayout.h"

struct RaceOpponent {
    float speed = 100.0f;    // km/h the computer driver may reach
    float lane = 0.0f;       // metres right of the centreline it keeps to
    float cornering = 0.9f;  // share of the racing line's bend speed it dares (0.5 to 1)
};

struct RacePlace {
    float distance = 0.0f;  // along the centreline, metres
    float offset = 0.0f;    // to the right of it, metres
};

struct RaceLevel {
    int levelNumber = 0;
    std::string name;
    std::string file;  // where it was read from (for messages)
    float LevelTimer = 120.0f;
    int sky = 0;
    LevelPalette palette;
    TrackLayout track;
    bool circuit = true;
    float gridDistance = 40.0f;  // the front row
    float rowGap = 9.0f;
    float laneGap = 4.5f;
    std::vector<RaceOpponent> opponents;
    float finishDistance = 5.0f;
    std::vector<RacePlace> coins;
    float autopilotSpeed = 150.0f;  // km/h the racing line is driven at on the straights
    std::vector<LevelProp> props;

    int cars() const { return static_cast<int>(opponents.size()) + 1; }
    // Grid slot `slot` (0 = the front row's left): distance and offset.
    RacePlace gridSlot(int slot) const;
    // The player's slot: the last one.
    int playerSlot() const { return static_cast<int>(opponents.size()); }
    float length() const;
    // How far a car from grid slot `slot` drives to the finish line.
    float raceDistance(int slot) const;
};

struct RaceLevelFormat {
    using Level = RaceLevel;
    static constexpr const char* kFolder = "levels/race";
    static constexpr const char* kFilePrefix = "level_";
    static constexpr int kLevelCount = 10;
    static constexpr int kMinOpponents = 3;
    static constexpr int kMaxOpponents = 5;
    static RaceLevel read(LevelFileReader& r, const nlohmann::json& doc);
};

// RaceLevelFile::load(path), parse(text, fileName), loadAll(dir, count), fileNameOf(7).
using RaceLevelFile = LevelFile<RaceLevelFormat>;
using RaceLevelLoad = RaceLevelFile::Load;
using RaceLevelSet = RaceLevelFile::Set;
