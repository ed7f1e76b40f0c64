#include "modes/derby/DerbyArenaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modes/common/JsonReader.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {

class Reader : public JsonReader {
  public:
    float numberValue(const json& v, const std::string& path) {
        if (failed()) return 0.0f;
        if (!v.is_number()) {
            fail(path, "must be a number");
            return 0.0f;
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1e5) {
            fail(path, "is not a usable number");
            return 0.0f;
        }
        return static_cast<float>(d);
    }
    float number(const json& o, const std::string& path, const std::string& key,
                 std::optional<float> fallback = std::nullopt) {
        const json* v = member(o, path, key, !fallback.has_value());
        if (!v) return fallback.value_or(0.0f);
        return numberValue(*v, at(path, key));
    }
    float positive(const json& o, const std::string& path, const std::string& key,
                   std::optional<float> fallback = std::nullopt) {
        float f = number(o, path, key, fallback);
        if (!failed() && !(f > 0.0f)) fail(at(path, key), "must be above 0");
        return f;
    }
    int integer(const json& o, const std::string& path, const std::string& key, int lo, int hi,
                std::optional<int> fallback = std::nullopt) {
        const json* v = member(o, path, key, !fallback.has_value());
        if (!v) return fallback.value_or(0);
        if (!v->is_number_integer()) {
            fail(at(path, key), "must be a whole number");
            return lo;
        }
        auto i = v->get<long long>();
        if (i < lo || i > hi) {
            fail(at(path, key), std::to_string(i) + " is outside " + std::to_string(lo) + "-" +
                                    std::to_string(hi));
            return lo;
        }
        return static_cast<int>(i);
    }
    std::string text(const json& o, const std::string& path, const std::string& key) {
        const json* v = member(o, path, key, true);
        if (!v) return "";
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
    const json* list(const json& o, const std::string& path, const std::string& key,
                     bool optional = false) {
        const json* v = member(o, path, key, !optional);
        if (!v) return nullptr;
        if (!v->is_array()) {
            fail(at(path, key), "must be a list");
            return nullptr;
        }
        return v;
    }
    std::vector<glm::vec3> points(const json& o, const std::string& path, const std::string& key,
                                  size_t atLeast) {
        std::vector<glm::vec3> out;
        const json* l = list(o, path, key);
        if (!l) return out;
        for (size_t i = 0; i < l->size() && !failed(); ++i)
            out.push_back(vec3Value((*l)[i], at(at(path, key), i)));
        if (!failed() && out.size() < atLeast)
            fail(at(path, key), "must hold at least " + std::to_string(atLeast) + " point" +
                                    (atLeast == 1 ? "" : "s"));
        return out;
    }
    glm::vec4 colour(const json& o, const std::string& path, const std::string& key,
                     glm::vec4 fallback) {
        const json* v = member(o, path, key, false);
        if (!v) return fallback;
        std::optional<glm::vec4> c;
        if (v->is_string()) c = hexColour(v->get<std::string>());
        if (!c) fail(at(path, key), "must be a colour \"#rrggbb\"");
        return c.value_or(fallback);
    }
    DerbyBox box(const json& v, const std::string& path) {
        DerbyBox b;
        b.center = vec3(v, path, "center");
        b.size = vec3(v, path, "size");
        b.rotation = vec3(v, path, "rotation", glm::vec3(0));
        if (!failed() && (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0))
            fail(at(path, "size"), "every side must be above 0");
        return b;
    }
    std::vector<DerbyBox> boxes(const json& o, const std::string& key, bool optional) {
        std::vector<DerbyBox> out;
        const json* l = list(o, "", key, optional);
        if (!l) return out;
        for (size_t i = 0; i < l->size() && !failed(); ++i) out.push_back(box((*l)[i], at(key, i)));
        return out;
    }
    DerbyPose pose(const json& o, const std::string& path, const std::string& key) {
        DerbyPose p;
        const json* v = member(o, path, key, true);
        if (!v) return p;
        std::string here = at(path, key);
        p.position = vec3(*v, here, "position");
        p.yaw = number(*v, here, "yaw", 0.0f);
        return p;
    }
};

void mustStand(Reader& r, const DerbyArena& a, const glm::vec3& p, const std::string& path) {
    if (!r.failed() && !a.overFloor(p)) r.fail(path, "is not over the arena floor");
}

DerbyArena readArena(Reader& r, const json& doc) {
    DerbyArena a;
    a.levelNumber = r.integer(doc, "", "levelNumber", 1, 99);
    a.name = r.text(doc, "", "name");
    a.LevelTimer = r.positive(doc, "", "LevelTimer", 120.0f);
    a.respawningTime = r.positive(doc, "", "respawningTime");
    a.Aispeed = r.integer(doc, "", "Aispeed", 1, 300);
    a.nextwaypoinypassRadius = r.integer(doc, "", "nextwaypoinypassRadius", 1, 50, 5);
    a.sky = r.integer(doc, "", "sky", 0, DerbyArenaFile::kSkyCount - 1, 0);
    if (const json* pal = r.member(doc, "", "palette", false)) {
        a.palette.ground = r.colour(*pal, "palette", "ground", a.palette.ground);
        a.palette.floor = r.colour(*pal, "palette", "floor", a.palette.floor);
        a.palette.wall = r.colour(*pal, "palette", "wall", a.palette.wall);
        a.palette.accent = r.colour(*pal, "palette", "accent", a.palette.accent);
    }
    a.floors = r.boxes(doc, "floors", false);
    if (!r.failed() && a.floors.empty()) r.fail("floors", "must hold at least one floor");
    for (size_t i = 0; i < a.floors.size() && !r.failed(); ++i)
        if (a.floors[i].rotation != glm::vec3(0))
            r.fail(Reader::at(Reader::at("floors", i), "rotation"), "a floor must stay level");
    a.walls = r.boxes(doc, "walls", true);
    a.ramps = r.boxes(doc, "ramps", true);
    if (const json* hz = r.list(doc, "", "hazards", true)) {
        for (size_t i = 0; i < hz->size() && !r.failed(); ++i) {
            std::string path = Reader::at("hazards", i);
            DerbyHazard h;
            h.position = r.vec3((*hz)[i], path, "position");
            h.radius = r.positive((*hz)[i], path, "radius", 0.6f);
            h.height = r.positive((*hz)[i], path, "height", 1.2f);
            a.hazards.push_back(h);
        }
    }
    float lowest = 1e9f;
    for (const DerbyBox& f : a.floors) lowest = std::min(lowest, f.center.y - f.size.y * 0.5f);
    a.fallOutY = r.number(doc, "", "fallOutY");
    if (!r.failed() && !(a.fallOutY < lowest - 1.0f))
        r.fail("fallOutY", "must lie at least 1 m below the lowest floor");

    a.player = r.pose(doc, "", "player");
    mustStand(r, a, a.player.position, "player.position");

    if (const json* ops = r.list(doc, "", "opponents")) {
        int n = static_cast<int>(ops->size());
        if (!r.failed() && (n < DerbyArenaFile::kMinOpponents || n > DerbyArenaFile::kMaxOpponents))
            r.fail("opponents", "must hold " + std::to_string(DerbyArenaFile::kMinOpponents) +
                                    " to " + std::to_string(DerbyArenaFile::kMaxOpponents) +
                                    " opponents, not " + std::to_string(n));
        for (size_t i = 0; i < ops->size() && !r.failed(); ++i) {
            std::string path = Reader::at("opponents", i);
            const json& o = (*ops)[i];
            DerbyOpponentData d;
            d.car = r.integer(o, path, "car", 0, DerbyArenaFile::kCarCount - 1);
            d.start = r.pose(o, path, "start");
            mustStand(r, a, d.start.position, Reader::at(path, "start") + ".position");
            d.route = r.points(o, path, "route", 2);
            for (size_t k = 0; k < d.route.size(); ++k)
                mustStand(r, a, d.route[k], Reader::at(Reader::at(path, "route"), k));
            a.opponents.push_back(std::move(d));
        }
    }
    a.health = r.points(doc, "", "health", 1);
    for (size_t k = 0; k < a.health.size(); ++k)
        mustStand(r, a, a.health[k], Reader::at("health", k));
    if (const json* coins = r.member(doc, "", "coins", true)) {
        a.coinCount = r.integer(*coins, "coins", "count", 0, 50);
        a.coinMarkers = r.points(*coins, "coins", "markers", 1);
        if (!r.failed() && static_cast<int>(a.coinMarkers.size()) < a.coinCount)
            r.fail("coins.markers", "must hold at least as many markers as coins (" +
                                        std::to_string(a.coinCount) + ")");
        for (size_t k = 0; k < a.coinMarkers.size(); ++k)
            mustStand(r, a, a.coinMarkers[k], Reader::at("coins.markers", k));
    }
    a.rocketPlaces = r.points(doc, "", "rockets", 1);
    for (size_t k = 0; k < a.rocketPlaces.size(); ++k)
        mustStand(r, a, a.rocketPlaces[k], Reader::at("rockets", k));
    a.rocketPickups = r.integer(doc, "", "rocketPickups", 1, 8, 1);
    if (!r.failed() && static_cast<int>(a.rocketPlaces.size()) < a.rocketPickups)
        r.fail("rockets", "must hold at least one place per rocket pickup (" +
                              std::to_string(a.rocketPickups) + ")");
    return a;
}

}  // namespace

bool DerbyArena::overFloor(const glm::vec3& p) const {
    for (const DerbyBox& f : floors) {
        glm::vec3 h = f.size * 0.5f;
        if (std::abs(p.x - f.center.x) <= h.x && std::abs(p.z - f.center.z) <= h.z) return true;
    }
    return false;
}

std::string DerbyArenaError::text() const {
    if (field.empty()) return file + ": " + message;
    return file + ": " + field + ": " + message;
}

DerbyArenaLoad DerbyArenaFile::parse(std::string_view jsonText, const std::string& fileName) {
    DerbyArenaLoad out;
    JsonReader::Fault syntax;
    std::optional<json> doc = JsonReader::parse(jsonText, syntax);
    if (!doc) {
        out.error = {fileName, syntax.field, syntax.message};
        return out;
    }
    Reader r;
    DerbyArena a;
    r.guard([&] { a = readArena(r, *doc); });
    if (r.failed()) {
        out.error = {fileName, r.fault()->field, r.fault()->message};
        return out;
    }
    a.file = fileName;
    out.arena = std::move(a);
    return out;
}

DerbyArenaLoad DerbyArenaFile::load(const std::string& path) {
    std::string name = JsonReader::fileName(path);
    std::string why;
    std::optional<std::string> text = JsonReader::readFile(path, why);
    if (!text) {
        DerbyArenaLoad out;
        out.error = {name, "", why};
        return out;
    }
    return parse(*text, name);
}

std::string DerbyArenaFile::defaultDir() {
    return engine::DataDir::root() + "/levels/derby";
}

std::string DerbyArenaFile::fileNameOf(int level) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "arena_%02d.json", level);
    return buf;
}

DerbyArenaSet DerbyArenaFile::loadAll(const std::string& dir, int count) {
    DerbyArenaSet set;
    set.arenas.resize(static_cast<size_t>(std::max(0, count)) + 1);
    for (int n = 1; n <= count; ++n) {
        DerbyArenaLoad l = load(dir + "/" + fileNameOf(n));
        if (l.ok() && l.arena->levelNumber != n) {
            l.error = {fileNameOf(n), "levelNumber",
                       std::to_string(l.arena->levelNumber) + " does not match the file name"};
            l.arena.reset();
        }
        if (l.ok()) {
            set.arenas[static_cast<size_t>(n)] = std::move(l.arena);
        } else {
            engine::logError("levels", "{}", l.error.text());
            set.errors.push_back(l.error);
        }
    }
    return set;
}
