#include "modes/stunt/StuntLevelFile.h"

#include <cmath>

#include "modes/common/JsonReader.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {

constexpr float kPi = 3.14159265f;

// What a level can use. Far beyond the shipped levels (about 1 km of road, 70 props), yet small
// enough that the biggest level allowed builds in a moment and its road collider stays well
// inside what the physics engine can index.
constexpr double kMaxCoordinate = 100000;  // metres from the origin, and any other number
constexpr float kMaxPieceLength = 2000;    // metres, also a curve's radius
constexpr float kMaxWidth = 100;
constexpr float kMaxRise = 500;
constexpr float kMaxTrackLength = 20000;
constexpr int kMaxRoadSamples = 20000;  // the road is built in slices of at most 2 m or 3 degrees
constexpr size_t kMaxPieces = 500;
constexpr size_t kMaxCheckpoints = 200;
constexpr size_t kMaxCoins = 1000;
constexpr size_t kMaxProps = 2000;
constexpr size_t kMaxCameraVolumes = 200;
constexpr size_t kMaxRoutePoints = 5000;
constexpr size_t kMaxIntroPoints = 200;
constexpr float kMaxPropScale = 50;

// Reads one level document (see JsonReader for how faults are kept).
class Reader : public JsonReader {
  public:
    float number(const json& o, const std::string& path, const std::string& key,
                 std::optional<float> fallback = std::nullopt) {
        const json* v = member(o, path, key, !fallback.has_value());
        if (!v) return fallback.value_or(0.0f);
        return numberValue(*v, at(path, key));
    }
    float numberValue(const json& v, const std::string& path) {
        if (failed()) return 0.0f;
        if (!v.is_number()) {
            fail(path, "must be a number");
            return 0.0f;
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > kMaxCoordinate) {
            fail(path, "must be from -100000 to 100000");
            return 0.0f;
        }
        return static_cast<float>(d);
    }
    float positive(const json& o, const std::string& path, const std::string& key,
                   std::optional<float> fallback = std::nullopt) {
        float f = number(o, path, key, fallback);
        if (!failed() && !(f > 0.0f)) fail(at(path, key), "must be above 0");
        return f;
    }
    int integer(const json& o, const std::string& path, const std::string& key) {
        const json* v = member(o, path, key, true);
        if (!v) return 0;
        if (!v->is_number_integer()) {
            fail(at(path, key), "must be a whole number");
            return 0;
        }
        auto i = v->get<long long>();
        if (i < -1000000 || i > 1000000) {
            fail(at(path, key), "is out of range");
            return 0;
        }
        return static_cast<int>(i);
    }
    bool boolean(const json& o, const std::string& path, const std::string& key, bool fallback) {
        const json* v = member(o, path, key, false);
        if (!v) return fallback;
        if (!v->is_boolean()) {
            fail(at(path, key), "must be true or false");
            return fallback;
        }
        return v->get<bool>();
    }
    std::string text(const json& o, const std::string& path, const std::string& key,
                     std::optional<std::string> fallback = std::nullopt) {
        const json* v = member(o, path, key, !fallback.has_value());
        if (!v) return fallback.value_or("");
        if (!v->is_string()) {
            fail(at(path, key), "must be a text");
            return "";
        }
        return v->get<std::string>();
    }
    glm::vec3 vec3Value(const json& v, const std::string& path) {
        if (failed()) return glm::vec3(0);
        if (!v.is_array() || v.size() != 3) {
            fail(path, "must be a list of 3 numbers");
            return glm::vec3(0);
        }
        glm::vec3 out;
        for (int i = 0; i < 3; ++i) out[i] = numberValue(v[static_cast<size_t>(i)], at(path, i));
        return out;
    }
    glm::vec3 vec3(const json& o, const std::string& path, const std::string& key,
                   std::optional<glm::vec3> fallback = std::nullopt) {
        const json* v = member(o, path, key, !fallback.has_value());
        if (!v) return fallback.value_or(glm::vec3(0));
        return vec3Value(*v, at(path, key));
    }
    StuntPose pose(const json& o, const std::string& path, const std::string& key) {
        const json* v = member(o, path, key, true);
        if (!v) return {};
        return poseValue(*v, at(path, key));
    }
    StuntPose poseValue(const json& v, const std::string& path) {
        StuntPose p;
        p.position = vec3(v, path, "position");
        p.rotation = vec3(v, path, "rotation", glm::vec3(0));
        return p;
    }
    // The array `key` (required unless `optional`), checked to be a list of at most `most`.
    const json* list(const json& o, const std::string& path, const std::string& key, size_t most,
                     bool optional = false) {
        const json* v = member(o, path, key, !optional);
        if (!v) return nullptr;
        if (!v->is_array()) {
            fail(at(path, key), "must be a list");
            return nullptr;
        }
        if (v->size() > most) {
            fail(at(path, key), "holds " + std::to_string(v->size()) +
                                    " entries; a level uses at most " + std::to_string(most));
            return nullptr;
        }
        return v;
    }
    // Fails unless the number read at `key` is at most `most`.
    void atMost(float value, const std::string& path, const std::string& key, float most) {
        if (!failed() && std::abs(value) > most)
            fail(at(path, key), "must be at most " + std::to_string(static_cast<int>(most)));
    }
    glm::vec4 colour(const json& o, const std::string& path, const std::string& key,
                     std::optional<glm::vec4> fallback = std::nullopt) {
        const json* v = member(o, path, key, !fallback.has_value());
        if (!v) return fallback.value_or(glm::vec4(1));
        std::string p = at(path, key);
        if (!v->is_string()) {
            fail(p, "must be a colour \"#rrggbb\"");
            return glm::vec4(1);
        }
        std::optional<glm::vec4> c = hexColour(v->get<std::string>());
        if (!c) fail(p, "must be a colour \"#rrggbb\"");
        return c.value_or(glm::vec4(1));
    }
};

std::optional<TrackPieceKind> pieceKind(const std::string& s) {
    if (s == "straight") return TrackPieceKind::Straight;
    if (s == "curve") return TrackPieceKind::Curve;
    if (s == "ramp") return TrackPieceKind::Ramp;
    if (s == "kicker") return TrackPieceKind::Kicker;
    if (s == "plank") return TrackPieceKind::Plank;
    if (s == "gap") return TrackPieceKind::Gap;
    if (s == "drop") return TrackPieceKind::Drop;
    return std::nullopt;
}

std::optional<StuntPropKind> propKind(const std::string& s) {
    if (s == "rock") return StuntPropKind::Rock;
    if (s == "tree") return StuntPropKind::Tree;
    if (s == "tower") return StuntPropKind::Tower;
    if (s == "cone") return StuntPropKind::Cone;
    return std::nullopt;
}

void readTrack(Reader& r, const json& doc, StuntTrack& track) {
    const json* t = r.member(doc, "", "track", true);
    if (!t) return;
    track.start = r.vec3(*t, "track", "start");
    track.heading = r.number(*t, "track", "heading", 0.0f);
    const json* pieces = r.list(*t, "track", "pieces", kMaxPieces);
    if (!pieces) return;
    float total = 0;
    int samples = 0;
    if (pieces->empty()) r.fail("track.pieces", "must hold at least one piece");
    for (size_t i = 0; i < pieces->size() && !r.failed(); ++i) {
        const json& p = (*pieces)[i];
        std::string path = Reader::at("track.pieces", i);
        TrackPiece piece;
        std::string kind = r.text(p, path, "kind");
        auto k = pieceKind(kind);
        if (!k) {
            r.fail(Reader::at(path, "kind"), "unknown piece \"" + kind + "\"");
            return;
        }
        piece.kind = *k;
        piece.width = r.positive(p, path, "width", 10.0f);
        r.atMost(piece.width, path, "width", kMaxWidth);
        piece.rise = r.number(p, path, "rise", 0.0f);
        r.atMost(piece.rise, path, "rise", kMaxRise);
        if (piece.kind == TrackPieceKind::Curve) {
            piece.angle = r.number(p, path, "angle");
            piece.radius = r.positive(p, path, "radius");
            r.atMost(piece.radius, path, "radius", kMaxPieceLength);
            piece.bank = r.number(p, path, "bank", 0.0f);
            if (!r.failed() && (piece.angle == 0.0f || std::abs(piece.angle) > 360.0f))
                r.fail(Reader::at(path, "angle"), "must be between -360 and 360 degrees, not 0");
            if (!r.failed() && std::abs(piece.bank) >= 60.0f)
                r.fail(Reader::at(path, "bank"), "must be below 60 degrees");
            if (!r.failed() && piece.width / 2 >= piece.radius)
                r.fail(Reader::at(path, "radius"), "must be more than half the width");
            piece.length = piece.arcLength();
        } else {
            piece.length = r.positive(p, path, "length");
            r.atMost(piece.length, path, "length", kMaxPieceLength);
        }
        if (r.failed()) return;
        total += piece.arcLength();
        if (piece.hasRoad()) {
            samples += 1 + static_cast<int>(std::ceil(piece.arcLength() / 2.0f));
            if (piece.kind == TrackPieceKind::Curve)
                samples += static_cast<int>(std::ceil(std::abs(piece.angle) / 3.0f));
        }
        if (total > kMaxTrackLength) {
            r.fail(path, "takes the track past " + std::to_string(int(kMaxTrackLength)) +
                             " metres, more than a level uses");
            return;
        }
        if (samples > kMaxRoadSamples) {
            r.fail(path, "makes the road more detailed than a level uses (over " +
                             std::to_string(kMaxRoadSamples) + " slices)");
            return;
        }
        if (piece.kind == TrackPieceKind::Drop && !r.failed() && !(piece.rise < 0.0f))
            r.fail(Reader::at(path, "rise"), "a drop must go down (rise below 0)");
        track.pieces.push_back(piece);
    }
    if (!r.failed() && !track.pieces.front().hasRoad())
        r.fail("track.pieces[0].kind", "the track must start on road");
    if (!r.failed() && !track.pieces.back().hasRoad())
        r.fail(Reader::at("track.pieces", track.pieces.size() - 1) + ".kind",
               "the track must end on road");
}

void readIntro(Reader& r, const json& doc, StuntIntro& intro) {
    const json* in = r.member(doc, "", "intro", true);
    if (!in) return;
    if (const json* pts = r.list(*in, "intro", "points", kMaxIntroPoints)) {
        if (pts->empty()) r.fail("intro.points", "must hold at least one point");
        for (size_t i = 0; i < pts->size() && !r.failed(); ++i)
            intro.points.push_back(r.vec3Value((*pts)[i], Reader::at("intro.points", i)));
    }
    intro.RestartingPoint = r.integer(*in, "intro", "RestartingPoint");
    if (!r.failed() && (intro.RestartingPoint < 0 ||
                        intro.RestartingPoint >= static_cast<int>(intro.points.size())))
        r.fail("intro.RestartingPoint", std::to_string(intro.RestartingPoint) + " is outside the " +
                                            std::to_string(intro.points.size()) + " points");
    intro.movingSpeed = r.positive(*in, "intro", "movingSpeed");
    intro.damping = r.positive(*in, "intro", "damping");
    intro.DistanceFrompoint = r.positive(*in, "intro", "DistanceFrompoint");
    intro.CameraPosition = r.pose(*in, "intro", "CameraPosition");
}

StuntLevel readLevel(Reader& r, const json& doc) {
    StuntLevel lv;
    if (!doc.is_object()) {
        r.fail("", "the document must be an object");
        return lv;
    }
    lv.levelNumber = r.integer(doc, "", "levelNumber");
    if (!r.failed() && lv.levelNumber < 1) r.fail("levelNumber", "must be 1 or more");
    lv.name = r.text(doc, "", "name", std::string());
    lv.LevelTimer = r.positive(doc, "", "LevelTimer");
    lv.sky = r.integer(doc, "", "sky");
    if (!r.failed() && (lv.sky < 0 || lv.sky >= StuntLevelFile::kSkyCount))
        r.fail("sky", "must be 0 to " + std::to_string(StuntLevelFile::kSkyCount - 1));

    if (const json* pal = r.member(doc, "", "palette", true)) {
        lv.palette.ground = r.colour(*pal, "palette", "ground");
        lv.palette.track = r.colour(*pal, "palette", "track");
        lv.palette.accent = r.colour(*pal, "palette", "accent");
        lv.palette.prop = r.colour(*pal, "palette", "prop", lv.palette.accent);
    }

    lv.spawn = r.pose(doc, "", "spawn");
    readTrack(r, doc, lv.track);

    if (const json* cps = r.list(doc, "", "checkpoints", kMaxCheckpoints)) {
        if (cps->empty()) r.fail("checkpoints", "must hold at least one respawn point");
        for (size_t i = 0; i < cps->size() && !r.failed(); ++i)
            lv.checkpoints.push_back(r.poseValue((*cps)[i], Reader::at("checkpoints", i)));
    }
    if (const json* coins = r.list(doc, "", "coins", kMaxCoins)) {
        for (size_t i = 0; i < coins->size() && !r.failed(); ++i) {
            std::string path = Reader::at("coins", i);
            StuntCoin c;
            c.position = r.vec3((*coins)[i], path, "position");
            c.number = r.integer((*coins)[i], path, "number");
            if (!r.failed() &&
                (c.number < 0 || c.number >= static_cast<int>(lv.checkpoints.size())))
                r.fail(Reader::at(path, "number"), std::to_string(c.number) + " is outside the " +
                                                       std::to_string(lv.checkpoints.size()) +
                                                       " checkpoints");
            lv.coins.push_back(c);
        }
    }
    lv.finish = r.pose(doc, "", "finish");
    readIntro(r, doc, lv.intro);
    lv.finishCameraTargetPosition = r.pose(doc, "", "finishCameraTargetPosition");

    if (const json* vols = r.list(doc, "", "cameraVolumes", kMaxCameraVolumes, true)) {
        for (size_t i = 0; i < vols->size() && !r.failed(); ++i) {
            const json& v = (*vols)[i];
            std::string path = Reader::at("cameraVolumes", i);
            StuntCameraVolume cv;
            cv.pose = r.poseValue(v, path);
            cv.size = r.vec3(v, path, "size");
            if (!r.failed() && !(cv.size.x > 0 && cv.size.y > 0 && cv.size.z > 0))
                r.fail(Reader::at(path, "size"), "every side must be above 0");
            cv.camDistance = r.positive(v, path, "camDistance", 6.0f);
            cv.camAngle = r.number(v, path, "camAngle", 3.0f);
            cv.changeDistance = r.boolean(v, path, "changeDistance", false);
            cv.changeHeight = r.boolean(v, path, "changeHeight", false);
            if (!r.failed() && !cv.changeDistance && !cv.changeHeight)
                r.fail(path, "changes neither the distance nor the height");
            lv.cameraVolumes.push_back(cv);
        }
    }

    if (const json* route = r.list(doc, "", "autopilotRoute", kMaxRoutePoints)) {
        if (!r.failed() && route->size() < 2)
            r.fail("autopilotRoute", "must hold at least 2 points");
        for (size_t i = 0; i < route->size() && !r.failed(); ++i) {
            std::string path = Reader::at("autopilotRoute", i);
            StuntRoutePoint p;
            p.position = r.vec3((*route)[i], path, "position");
            p.speed = r.positive((*route)[i], path, "speed", 70.0f);
            lv.autopilotRoute.push_back(p);
        }
    }

    if (const json* props = r.list(doc, "", "props", kMaxProps, true)) {
        for (size_t i = 0; i < props->size() && !r.failed(); ++i) {
            const json& p = (*props)[i];
            std::string path = Reader::at("props", i);
            StuntProp prop;
            std::string kind = r.text(p, path, "kind");
            auto k = propKind(kind);
            if (!r.failed() && !k)
                r.fail(Reader::at(path, "kind"), "unknown prop \"" + kind + "\"");
            if (k) prop.kind = *k;
            prop.position = r.vec3(p, path, "position");
            prop.scale = r.positive(p, path, "scale", 1.0f);
            r.atMost(prop.scale, path, "scale", kMaxPropScale);
            prop.yaw = r.number(p, path, "yaw", 0.0f);
            lv.props.push_back(prop);
        }
    }
    return lv;
}

}  // namespace

float TrackPiece::arcLength() const {
    if (kind == TrackPieceKind::Curve) return radius * std::abs(angle) * kPi / 180.0f;
    return length;
}

std::string StuntLevelError::text() const {
    std::string out = file;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

StuntLevelLoad StuntLevelFile::parse(std::string_view jsonText, const std::string& fileName) {
    StuntLevelLoad out;
    JsonReader::Fault syntax;
    std::optional<json> doc = JsonReader::parse(jsonText, syntax);
    if (!doc) {
        out.error = {fileName, syntax.field, syntax.message};
        return out;
    }
    Reader r;
    StuntLevel lv;
    r.guard([&] { lv = readLevel(r, *doc); });
    if (r.failed()) {
        out.error = {fileName, r.fault()->field, r.fault()->message};
        return out;
    }
    lv.file = fileName;
    out.level = std::move(lv);
    return out;
}

StuntLevelLoad StuntLevelFile::load(const std::string& path) {
    std::string name = JsonReader::fileName(path);
    std::string why;
    std::optional<std::string> text = JsonReader::readFile(path, why);
    if (!text) {
        StuntLevelLoad out;
        out.error = {name, "", why};
        return out;
    }
    return parse(*text, name);
}

std::string StuntLevelFile::defaultDir() {
    return engine::DataDir::root() + "/levels/stunt";
}

std::string StuntLevelFile::fileNameOf(int level) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level_%02d.json", level);
    return buf;
}

StuntLevelSet StuntLevelFile::loadAll(const std::string& dir, int count) {
    StuntLevelSet set;
    set.levels.resize(static_cast<size_t>(std::max(0, count)) + 1);
    for (int n = 1; n <= count; ++n) {
        StuntLevelLoad l = load(dir + "/" + fileNameOf(n));
        if (l.ok() && l.level->levelNumber != n) {
            l.error = {fileNameOf(n), "levelNumber",
                       std::to_string(l.level->levelNumber) + " does not match the file name"};
            l.level.reset();
        }
        if (l.ok()) {
            set.levels[static_cast<size_t>(n)] = std::move(l.level);
        } else {
            engine::logError("levels", "{}", l.error.text());
            set.errors.push_back(l.error);
        }
    }
    return set;
}
