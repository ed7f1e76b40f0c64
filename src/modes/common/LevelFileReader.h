#pragma once
// Reading level files (stunt tracks, race circuits): typed fields with their limits, poses,
// colours, lists, and the parts every level file shares (the track's pieces, the palette, the
// props). Faults are kept as JsonReader keeps them: the first one, with the path of its field.
// Brings in nlohmann-json: include it only from the .cpp files that read levels.
#include <optional>
#include <string>

#include "modes/common/JsonReader.h"
#include "modes/common/TrackLayout.h"

class LevelFileReader : public JsonReader {
  public:
    using json = nlohmann::json;
    float number(const json& o, const std::string& path, const std::string& key,
                 std::optional<float> fallback = std::nullopt);
    float numberValue(const json& v, const std::string& path);
    // A number above 0.
    float positive(const json& o, const std::string& path, const std::string& key,
                   std::optional<float> fallback = std::nullopt);
    int integer(const json& o, const std::string& path, const std::string& key);
    bool boolean(const json& o, const std::string& path, const std::string& key, bool fallback);
    std::string text(const json& o, const std::string& path, const std::string& key,
                     std::optional<std::string> fallback = std::nullopt);
    glm::vec3 vec3Value(const json& v, const std::string& path);
    glm::vec3 vec3(const json& o, const std::string& path, const std::string& key,
                   std::optional<glm::vec3> fallback = std::nullopt);
    LevelPose pose(const json& o, const std::string& path, const std::string& key);
    LevelPose poseValue(const json& v, const std::string& path);
    // The array `key` (required unless `optional`), checked to be a list.
    const json* list(const json& o, const std::string& path, const std::string& key,
                     bool optional = false);
    glm::vec4 colour(const json& o, const std::string& path, const std::string& key,
                     std::optional<glm::vec4> fallback = std::nullopt);

    // "track": start, heading and pieces (at least one; starting and ending on road).
    void readTrack(const json& doc, TrackLayout& track);
    // "palette": ground, track, accent and the optional prop colour.
    void readPalette(const json& doc, LevelPalette& palette);
    // "props" (optional).
    void readProps(const json& doc, std::vector<LevelProp>& props);
};
