#pragma once
// The stunt level files (data/levels/stunt/level_NN.json) and what they hold: the track as a
// chain of pieces, the poses the controller and the car read, coins, the intro fly-over, camera
// volumes, the autopilot's line, the look (palette, props, sky).
//
// A file that is wrong is refused whole: the result names the file and the field at fault
// ("level_03.json: coins[4].number: 9 is outside the 6 checkpoints"); nothing throws.
//
// Track pieces chain from `trackStart`: each starts where the last one ended (position and
// heading). Heading is a yaw in degrees, positive turning left seen from above (forward is -Z at
// heading 0). Kinds:
//   straight  length, rise (eased: flat at both ends), width
//   curve     angle (+ left), radius, rise (eased), bank (degrees, raises the outer edge, eased
//             in and out), width
//   ramp      like straight, drawn in warning colours (an incline or a ramp down)
//   kicker    length, rise: flat at its start, steepest at its lip (a jump's take-off)
//   plank     like straight, narrow and drawn as a plank
//   gap       length, rise: no road at all, the car flies over it (usually rise < 0 to land)
//   drop      length, rise < 0: a ledge; no road, the car falls onto the next piece
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StuntPose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees (engine order)
};

enum class TrackPieceKind { Straight, Curve, Ramp, Kicker, Plank, Gap, Drop };

struct TrackPiece {
    TrackPieceKind kind = TrackPieceKind::Straight;
    float length = 0.0f;  // metres along the centreline (curves: from angle and radius)
    float angle = 0.0f;   // curves: degrees, + left
    float radius = 0.0f;  // curves
    float rise = 0.0f;    // metres, + up
    float bank = 0.0f;    // curves: degrees
    float width = 10.0f;  // metres
    // Length along the centreline (curves: radius × angle).
    float arcLength() const;
    bool hasRoad() const { return kind != TrackPieceKind::Gap && kind != TrackPieceKind::Drop; }
};

struct StuntTrack {
    glm::vec3 start{0.0f};
    float heading = 0.0f;
    std::vector<TrackPiece> pieces;
};

struct StuntCoin {
    glm::vec3 position{0.0f};
    int number = 0;  // index into the checkpoints
};

struct StuntIntro {
    std::vector<glm::vec3> points;
    int RestartingPoint = 0;
    float movingSpeed = 1.0f;
    float damping = 1.0f;
    float DistanceFrompoint = 1.0f;
    StuntPose CameraPosition;  // the mount's start pose
};

struct StuntCameraVolume {
    StuntPose pose;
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

enum class StuntPropKind { Rock, Tree, Tower, Cone };

struct StuntProp {
    StuntPropKind kind = StuntPropKind::Rock;
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    float yaw = 0.0f;
};

struct StuntPalette {
    glm::vec4 ground{0.4f, 0.7f, 0.3f, 1.0f};
    glm::vec4 track{0.35f, 0.36f, 0.4f, 1.0f};
    glm::vec4 accent{0.9f, 0.2f, 0.2f, 1.0f};
    glm::vec4 prop{0.95f, 0.6f, 0.1f, 1.0f};  // the fourth colour; the accent when not given
};

struct StuntLevel {
    int levelNumber = 0;
    std::string name;
    std::string file;  // where it was read from (for messages)
    float LevelTimer = 120.0f;
    StuntPose spawn;
    StuntTrack track;
    std::vector<StuntPose> checkpoints;
    std::vector<StuntCoin> coins;
    StuntPose finish;
    StuntIntro intro;
    StuntPose finishCameraTargetPosition;
    std::vector<StuntCameraVolume> cameraVolumes;
    std::vector<StuntRoutePoint> autopilotRoute;
    StuntPalette palette;
    std::vector<StuntProp> props;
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
