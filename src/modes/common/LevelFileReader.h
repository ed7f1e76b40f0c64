#pragma once
// Reading level files (stunt tracks, race circuits, derby arenas, the online arena): typed fields
// with their limits, poses, colours, lists, and the parts several level files share (the track's
// pieces, the palette, the props). Faults are kept as JsonReader keeps them: the first one, with
// the path of its field. LevelFile<Format> (LevelFile.h) hands every mode's record reader one of
// these. Brings in nlohmann-json: include it only from the .cpp files that read levels.
#include <optional>
#include <string>
#include <vector>

#include "modes/common/JsonReader.h"
#include "modes/common/TrackLayout.h"

class LevelFileReader : public JsonReader {
  public:
    using json = nlohmann::json;

    // What a level of any mode can use: one set for every level file, so no list and no number
    // in any of them is unbounded. Far beyond the shipped levels (about 1 km of road, 70 props,
    // routes of 10 points), yet small enough that the biggest level allowed builds in a moment
    // and its road collider stays well inside what the physics engine can index.
    static constexpr double kMaxCoordinate = 100000;  // metres from the origin, any other number
    static constexpr int kMaxInteger = 1000000;       // any whole number without its own range
    static constexpr int kMaxLevelNumber = 99;        // file names carry two digits
    static constexpr int kSkyCount = 7;               // a level's sky is one of the engine's
    static constexpr float kMaxPieceLength = 2000;    // metres, also a curve's radius
    static constexpr float kMaxWidth = 100;
    static constexpr float kMaxRise = 500;
    static constexpr float kMaxTrackLength = 20000;
    static constexpr int kMaxRoadSamples = 20000;  // road slices of at most 2 m or 3 degrees
    static constexpr size_t kMaxPieces = 500;      // track pieces; an arena's floors, walls, ramps
    static constexpr size_t kMaxProps = 2000;      // scenery and hazard barrels
    static constexpr float kMaxPropScale = 50;
    static constexpr size_t kMaxCheckpoints = 200;   // respawn points
    static constexpr size_t kMaxCoins = 1000;        // coins and coin markers
    static constexpr size_t kMaxRoutePoints = 5000;  // one route: the autopilot's, an opponent's
    static constexpr size_t kMaxCameraPoints = 200;  // the intro's path, camera volumes
    static constexpr size_t kMaxListEntries = 5000;  // any other list (starts, pickup places)

    float number(const json& o, const std::string& path, const std::string& key,
                 std::optional<float> fallback = std::nullopt);
    float numberValue(const json& v, const std::string& path);
    // A number above 0.
    float positive(const json& o, const std::string& path, const std::string& key,
                   std::optional<float> fallback = std::nullopt);
    // A whole number from `lo` to `hi`; `fallback` when absent (required without one).
    int integer(const json& o, const std::string& path, const std::string& key,
                int lo = -kMaxInteger, int hi = kMaxInteger,
                std::optional<int> fallback = std::nullopt);
    bool boolean(const json& o, const std::string& path, const std::string& key, bool fallback);
    std::string text(const json& o, const std::string& path, const std::string& key,
                     std::optional<std::string> fallback = std::nullopt);
    // A list of N numbers ([x, z] on a floor plane, [x, y, z], [x, z, heading]).
    template <int N>
    glm::vec<N, float> vecValue(const json& v, const std::string& path);
    glm::vec3 vec3Value(const json& v, const std::string& path) { return vecValue<3>(v, path); }
    glm::vec3 vec3(const json& o, const std::string& path, const std::string& key,
                   std::optional<glm::vec3> fallback = std::nullopt);
    LevelPose pose(const json& o, const std::string& path, const std::string& key);
    LevelPose poseValue(const json& v, const std::string& path);
    // The array `key` (required unless `optional`), checked to be a list of at most `most`.
    const json* list(const json& o, const std::string& path, const std::string& key,
                     bool optional = false, size_t most = kMaxListEntries);
    // `v` at `path`, checked to be a list of at most `most`.
    const json* listValue(const json& v, const std::string& path, size_t most = kMaxListEntries);
    // The list `key` of N-number points: at least `atLeast`, at most `most`.
    template <int N>
    std::vector<glm::vec<N, float>> points(const json& o, const std::string& path,
                                           const std::string& key, size_t atLeast,
                                           size_t most = kMaxListEntries);
    // As above for a list that is itself an entry of a list (a route among routes).
    template <int N>
    std::vector<glm::vec<N, float>> pointsValue(const json& v, const std::string& path,
                                                size_t atLeast, size_t most = kMaxListEntries);
    // Fails unless `value`, read at `key`, is at most `most` either way from 0.
    void atMost(float value, const std::string& path, const std::string& key, float most);
    glm::vec4 colour(const json& o, const std::string& path, const std::string& key,
                     std::optional<glm::vec4> fallback = std::nullopt);

    // "track": start, heading and pieces (at least one; starting and ending on road).
    void readTrack(const json& doc, TrackLayout& track);
    // "palette": ground, track, accent and the optional prop colour.
    void readPalette(const json& doc, LevelPalette& palette);
    // "props" (optional).
    void readProps(const json& doc, std::vector<LevelProp>& props);
};
