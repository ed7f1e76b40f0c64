/*
 * Turns the level's JSON text into an OnlineArena, or into one line saying what is wrong with it.
 * load() reads the text and hands it to parse(), which fills an arena that starts with its default
 * values, then checks counts, sizes and positions against each other. Reader, on top of
 * JsonReader, carries the failure state: once a fault is recorded, its list and vector readers
 * return early and the later checks are skipped. The arena is handed over only when no fault was
 * recorded, so a half-filled one does not leave parse().
 */
#include "modes/arena/OnlineArenaFile.h"

#include <cmath>

#include "core/GameManager.h"
#include "modes/common/JsonReader.h"

namespace {

using nlohmann::json;

class Reader : public JsonReader {
  public:
    // An absent key gives the fallback, so callers pass the field's own default and keep it. A
    // value of the wrong type also returns the fallback, but records a fault that refuses the
    // whole file.
    float number(const json& o, const std::string& key, float fallback) {
        const json* v = member(o, "", key, false);
        if (!v) return fallback;
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            fail(key, "must be a number");
            return fallback;
        }
        return v->get<float>();
    }
    int integer(const json& o, const std::string& key, int fallback) {
        const json* v = member(o, "", key, false);
        if (!v) return fallback;
        // The test is on how the number is written: 40 passes, while 40.0 is a floating-point
        // value to the JSON library and is refused.
        if (!v->is_number_integer()) {
            fail(key, "must be a whole number");
            return fallback;
        }
        return v->get<int>();
    }
    // The list must hold exactly N numbers. On a fault the result is zeros, or the components read
    // so far, so it means nothing until failed() has been checked.
    template <int N>
    glm::vec<N, float> vec(const json& v, const std::string& path) {
        glm::vec<N, float> out(0);
        if (failed()) return out;
        if (!v.is_array() || v.size() != N) {
            fail(path, "must be a list of " + std::to_string(N) + " numbers");
            return out;
        }
        for (int i = 0; i < N; ++i) {
            const json& e = v[static_cast<size_t>(i)];
            if (!e.is_number() || !std::isfinite(e.get<double>())) {
                fail(at(path, static_cast<size_t>(i)), "must be a number");
                return out;
            }
            out[i] = e.get<float>();
        }
        return out;
    }
    template <int N>
    std::vector<glm::vec<N, float>> list(const json& v, const std::string& path) {
        std::vector<glm::vec<N, float>> out;
        if (failed()) return out;
        if (!v.is_array()) {
            fail(path, "must be a list");
            return out;
        }
        // After a bad element the loop still runs to the end, but vec() then returns zeros at
        // once. The list keeps its full length, and parse() discards it with the rest of the
        // arena.
        for (size_t i = 0; i < v.size(); ++i) out.push_back(vec<N>(v[i], at(path, i)));
        return out;
    }
    // Writes to out only for a valid colour, so a missing key leaves the default in place. A value
    // that is not a string takes the same path as a badly written colour.
    void colour(const json& o, const std::string& key, glm::vec4& out) {
        const json* v = member(o, "palette", key, false);
        if (!v) return;
        auto c = v->is_string() ? hexColour(v->get<std::string>()) : std::nullopt;
        if (!c) {
            fail(at("palette", key), "must be a colour written #rrggbb");
            return;
        }
        out = *c;
    }
};

}  // namespace

OnlineArenaLoad OnlineArenaFile::parse(std::string_view text, const std::string& fileName) {
    OnlineArenaLoad out;
    std::string err;
    auto doc = JsonReader::parse(text, err);
    if (!doc) {
        out.error = fileName + ": " + err;
        return out;
    }
    Reader r;
    OnlineArena a;
    // Any error the JSON library throws while reading becomes the file's fault.
    r.guard([&] {
        const json& d = *doc;
        if (!d.is_object()) r.fail("", "must be an object");
        // A name that is present but not a string is ignored, not refused.
        if (const json* n = r.member(d, "", "name", false); n && n->is_string())
            a.name = n->get<std::string>();
        a.LevelTimer = r.number(d, "LevelTimer", a.LevelTimer);
        a.respawningTime = r.number(d, "respawningTime", a.respawningTime);
        a.Aispeed = r.integer(d, "Aispeed", a.Aispeed);
        a.nextwaypoinypassRadius = r.integer(d, "nextwaypoinypassRadius", a.nextwaypoinypassRadius);
        a.wallHeight = r.number(d, "wallHeight", a.wallHeight);
        if (const json* s = r.member(d, "", "size")) a.size = r.vec<2>(*s, "size");
        if (const json* s = r.member(d, "", "safeZone")) a.safeZone = r.vec<3>(*s, "safeZone");
        if (const json* p = r.member(d, "", "palette", false)) {
            r.colour(*p, "floor", a.floorColor);
            r.colour(*p, "wall", a.wallColor);
            r.colour(*p, "stripe", a.stripeColor);
            r.colour(*p, "ramp", a.rampColor);
            r.colour(*p, "barrel", a.barrelColor);
        }
        if (const json* s = r.member(d, "", "spawnPoints"))
            a.spawnPoints = r.list<3>(*s, "spawnPoints");
        if (const json* s = r.member(d, "", "healthSpawnPoints"))
            a.healthSpawnPoints = r.list<2>(*s, "healthSpawnPoints");
        if (const json* s = r.member(d, "", "routes")) {
            // A value that is not a list sets the fault, and the loop condition then keeps its
            // contents from being read as routes.
            if (!s->is_array()) r.fail("routes", "must be a list");
            for (size_t i = 0; !r.failed() && i < s->size(); ++i)
                a.routes.push_back(r.list<2>((*s)[i], JsonReader::at("routes", i)));
        }
        if (const json* s = r.member(d, "", "ramps", false)) a.ramps = r.list<3>(*s, "ramps");
        if (const json* s = r.member(d, "", "barrels", false)) a.barrels = r.list<2>(*s, "barrels");

        // What the match needs of the data: the cars must fit, inside the walls.
        auto inside = [&a](glm::vec2 p) {
            return std::abs(p.x) < a.size.x * 0.5f - 2 && std::abs(p.y) < a.size.y * 0.5f - 2;
        };
        // Checked before the positions, because inside() works from the size: at the 40 m minimum
        // it still leaves 18 m on each side of the centre. The failed() test before each check
        // keeps an earlier fault from being followed by others that it caused.
        if (!r.failed() && (a.size.x < 40 || a.size.y < 40))
            r.fail("size", "must be at least 40 by 40 metres");
        if (!r.failed() && a.LevelTimer <= 0) r.fail("LevelTimer", "must be above 0");
        if (!r.failed() && static_cast<int>(a.spawnPoints.size()) != OnlineArena::kCars)
            r.fail("spawnPoints", "must hold 6 starts: the player's, then five opponents'");
        if (!r.failed() && static_cast<int>(a.routes.size()) != OnlineArena::kCars - 1)
            r.fail("routes", "must hold 5 routes, one per opponent");
        if (!r.failed() && a.healthSpawnPoints.empty())
            r.fail("healthSpawnPoints", "must hold at least one place");
        // Only the place is checked here; the heading in the third component may be any finite
        // number.
        for (size_t i = 0; !r.failed() && i < a.spawnPoints.size(); ++i)
            if (!inside({a.spawnPoints[i].x, a.spawnPoints[i].y}))
                r.fail(JsonReader::at("spawnPoints", i), "lies outside the walls");
        for (size_t i = 0; !r.failed() && i < a.routes.size(); ++i) {
            // A route that is too short sets the fault, which also stops the point loop below and
            // the loop over the remaining routes.
            if (a.routes[i].size() < 2)
                r.fail(JsonReader::at("routes", i), "needs 2 points or more");
            for (size_t k = 0; !r.failed() && k < a.routes[i].size(); ++k)
                if (!inside(a.routes[i][k]))
                    r.fail(JsonReader::at(JsonReader::at("routes", i), k),
                           "lies outside the walls");
        }
        // The zone has three components and the floor two, so the zone's z is compared with
        // size.y. Its height, safeZone.y, has no upper limit.
        if (!r.failed() && (a.safeZone.x > a.size.x || a.safeZone.z > a.size.y ||
                            a.safeZone.x <= 0 || a.safeZone.z <= 0 || a.safeZone.y <= 0))
            r.fail("safeZone", "must be above 0 and fit on the floor");
    });
    if (r.failed()) {
        // The field part is left out when the fault concerns the document as a whole; otherwise
        // the text reads like "online.json: size: must be at least 40 by 40 metres".
        const auto& f = *r.fault();
        out.error = fileName + ": " + (f.field.empty() ? "" : f.field + ": ") + f.message;
        return out;
    }
    out.arena = std::move(a);
    return out;
}

OnlineArenaLoad OnlineArenaFile::load(const std::string& path) {
    std::string why;
    auto text = JsonReader::readFile(path, why);
    if (!text) return {std::nullopt, JsonReader::fileName(path) + ": " + why};
    return parse(*text, JsonReader::fileName(path));
}

std::string OnlineArenaFile::defaultPath() {
    return GameManager::dataDir() + "/levels/arena/online.json";
}
