#pragma once
// The stunt level files (data/levels/stunt/level_NN.json) and what they hold: the track as a
// chain of pieces, the poses the controller and the car read, coins, the intro fly-over, camera
// volumes, the autopilot's line, the look (palette, props, sky).
//
// Read as every level file is (modes/common/LevelFile.h): a wrong one is refused whole, naming
// the file and the field ("level_03.json: coins[4].number: 9 is outside the 6 checkpoints").
// The track is a chain of pieces (modes/common/TrackLayout.h).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "modes/common/LevelFile.h"
#include "modes/common/TrackLayout.h"

struct StuntIntro {
    std::vector<glm::vec3> points;
    int RestartingPoint = 0;
    float movingSpeed = 1.0f;
    float damping = 1.0f;
    float DistanceFrompoint = 1.0f;
    LevelPose CameraPosition;  // the mount's start pose
};

struct StuntCameraVolume {
    LevelPose pose;
    glm::vec3 size{10.0f};
    float camDistance = 6.0f;
    float camAngle = 3.0f;
    bool changeDistance = false;
    bool changeHeight = false;
};

struct StuntRoutePoint {
    glm::vec3 position{0.0f};
    float speed = 70.0f;  // km/h the autopilot should hold towards this point
};

struct StuntLevel {
    int levelNumber = 0;
    std::string name;
    std::string file;  // where it was read from (for messages)
    float LevelTimer = 120.0f;
    LevelPose spawn;
    TrackLayout track;
    std::vector<LevelPose> checkpoints;
    std::vector<LevelCoin> coins;
    LevelPose finish;
    StuntIntro intro;
    LevelPose finishCameraTargetPosition;
    std::vector<StuntCameraVolume> cameraVolumes;
    std::vector<StuntRoutePoint> autopilotRoute;
    LevelPalette palette;
    std::vector<LevelProp> props;
    int sky = 0;  // 0–6
};

struct StuntLevelFormat {
    using Level = StuntLevel;
    static constexpr const char* kFolder = "levels/stunt";
    static constexpr const char* kFilePrefix = "level_";
    static constexpr int kLevelCount = 12;
    static StuntLevel read(LevelFileReader& r, const nlohmann::json& doc);
};

// StuntLevelFile::load(path), parse(text, fileName), loadAll(dir, count), fileNameOf(7).
using StuntLevelFile = LevelFile<StuntLevelFormat>;
using StuntLevelLoad = StuntLevelFile::Load;
using StuntLevelSet = StuntLevelFile::Set;
