#pragma once
// The stunt level files (data/levels/stunt/level_NN.json) and what they hold: the track as a
// chain of pieces, the poses the controller and the car read, coins, the intro fly-over, camera
// volumes, the autopilot's line, the look (palette, props, sky).
//
// A file that is wrong is refused whole: the result names the file and the field at fault
// ("level_03.json: coins[4].number: 9 is outside the 6 checkpoints"); nothing throws.
// The track is a chain of pieces (modes/common/TrackLayout.h).
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The first fault of a refused file.
struct StuntLevelError {
    std::string file;
    std::string field;  // a path into the document ("coins[4].number"); empty for bad JSON
    std::string message;
    std::string text() const;  // "file: field: message"
};

struct StuntLevelLoad {
    std::optional<StuntLevel> level;
    StuntLevelError error;
    bool ok() const { return level.has_value(); }
};

// Every level of a folder: entry 0 is empty, entry n is level_NN.json.
struct StuntLevelSet {
    std::vector<std::optional<StuntLevel>> levels;
    std::vector<StuntLevelError> errors;
    bool ok() const { return errors.empty(); }
};

class StuntLevelFile {
  public:
    static constexpr int kLevelCount = 12;
    static constexpr int kSkyCount = 7;

    // `fileName` names the source in error messages.
    static StuntLevelLoad parse(std::string_view jsonText, const std::string& fileName);
    static StuntLevelLoad load(const std::string& path);
    // level_01.json … level_<count>.json under `dir`; a missing or bad file leaves its entry empty
    // and adds an error.
    static StuntLevelSet loadAll(const std::string& dir = defaultDir(), int count = kLevelCount);
    static std::string defaultDir();
    static std::string fileNameOf(int level);  // "level_07.json"
};
