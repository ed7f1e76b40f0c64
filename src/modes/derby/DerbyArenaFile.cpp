/*
 * Turns one arena's JSON document into a DerbyArena and checks the rules that tie its fields
 * together. The read goes through a LevelFileReader that keeps the failed state, and the checks
 * across fields ask for that state first, so half-read data raises no follow-on complaints. Floors
 * come before everything that stands on them, because mustStand tests each point against them
 * through overFloor. The helpers take a path along with the value, which lets an error name the
 * exact field.
 */
#include "modes/derby/DerbyArenaFile.h"

#include <algorithm>
#include <cmath>

#include "modes/common/LevelFileReader.h"

using nlohmann::json;

namespace {

using Reader = LevelFileReader;

DerbyBox box(Reader& r, const json& v, const std::string& path) {
    DerbyBox b;
    b.center = r.vec3(v, path, "center");
    b.size = r.vec3(v, path, "size");
    b.rotation = r.vec3(v, path, "rotation", glm::vec3(0));
    // A flat or negative side is refused, so a size of (4, 0, 4) fails on the size field. The test
    // waits for a good read, since b holds nothing reliable after a failure.
    if (!r.failed() && (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0))
        r.fail(Reader::at(path, "size"), "every side must be above 0");
    return b;
}

std::vector<DerbyBox> boxes(Reader& r, const json& o, const std::string& key, bool optional) {
    std::vector<DerbyBox> out;
    // A null list gives an empty vector, so an optional key that is left out simply means no boxes
    // of that kind.
    const json* l = r.list(o, "", key, optional, Reader::kMaxPieces);
    if (!l) return out;
    for (size_t i = 0; i < l->size() && !r.failed(); ++i)
        out.push_back(box(r, (*l)[i], Reader::at(key, i)));
    return out;
}

// Without a value at the key the result is the default pose: the origin, yaw 0. A pose that leaves
// out only its yaw also gets 0.
DerbyPose pose(Reader& r, const json& o, const std::string& path, const std::string& key) {
    DerbyPose p;
    const json* v = r.member(o, path, key, true);
    if (!v) return p;
    std::string here = Reader::at(path, key);
    p.position = r.vec3(*v, here, "position");
    p.yaw = r.number(*v, here, "yaw", 0.0f);
    return p;
}

// Looks at x and z only, through overFloor; the height of p is not part of the test.
void mustStand(Reader& r, const DerbyArena& a, const glm::vec3& p, const std::string& path) {
    if (!r.failed() && !a.overFloor(p)) r.fail(path, "is not over the arena floor");
}

}  // namespace

// The arena is returned even after a failure, so its content counts only while r.failed() is
// false.
DerbyArena DerbyArenaFormat::read(Reader& r, const json& doc) {
    DerbyArena a;
    a.levelNumber = r.integer(doc, "", "levelNumber", 1, Reader::kMaxLevelNumber);
    a.name = r.text(doc, "", "name");
    a.LevelTimer = r.positive(doc, "", "LevelTimer", 120.0f);
    a.respawningTime = r.positive(doc, "", "respawningTime");
    a.Aispeed = r.integer(doc, "", "Aispeed", 1, 300);
    a.nextwaypoinypassRadius = r.integer(doc, "", "nextwaypoinypassRadius", 1, 50, 5);
    a.sky = r.integer(doc, "", "sky", 0, LevelFileReader::kSkyCount - 1, 0);
    // Each colour falls back to the value DerbyPalette starts with, so a palette may set just one
    // of the four.
    if (const json* pal = r.member(doc, "", "palette", false)) {
        a.palette.ground = r.colour(*pal, "palette", "ground", a.palette.ground);
        a.palette.floor = r.colour(*pal, "palette", "floor", a.palette.floor);
        a.palette.wall = r.colour(*pal, "palette", "wall", a.palette.wall);
        a.palette.accent = r.colour(*pal, "palette", "accent", a.palette.accent);
    }
    a.floors = boxes(r, doc, "floors", false);
    // With no floor, no later point could stand anywhere and the lowest underside below would stay
    // at 1e9.
    if (!r.failed() && a.floors.empty()) r.fail("floors", "must hold at least one floor");
    // overFloor compares against unturned half extents, so even a turn about +Y would make a
    // floor's footprint wrong.
    for (size_t i = 0; i < a.floors.size() && !r.failed(); ++i)
        if (a.floors[i].rotation != glm::vec3(0))
            r.fail(Reader::at(Reader::at("floors", i), "rotation"), "a floor must stay level");
    a.walls = boxes(r, doc, "walls", true);
    a.ramps = boxes(r, doc, "ramps", true);
    if (const json* hz = r.list(doc, "", "hazards", true, Reader::kMaxProps)) {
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
    // Takes the underside, not the centre: a floor 1 m thick centred at y = -0.5 ends at -1, so
    // fallOutY must be below -2. Exactly -2 is refused.
    for (const DerbyBox& f : a.floors) lowest = std::min(lowest, f.center.y - f.size.y * 0.5f);
    a.fallOutY = r.number(doc, "", "fallOutY");
    if (!r.failed() && !(a.fallOutY < lowest - 1.0f))
        r.fail("fallOutY", "must lie at least 1 m below the lowest floor");

    a.player = pose(r, doc, "", "player");
    mustStand(r, a, a.player.position, "player.position");

    if (const json* ops = r.list(doc, "", "opponents")) {
        int n = static_cast<int>(ops->size());
        // The count is judged before any opponent is parsed; with 6 entries this fails and the
        // loop below does not run.
        if (!r.failed() && (n < kMinOpponents || n > kMaxOpponents))
            r.fail("opponents", "must hold " + std::to_string(kMinOpponents) + " to " +
                                    std::to_string(kMaxOpponents) + " opponents, not " +
                                    std::to_string(n));
        for (size_t i = 0; i < ops->size() && !r.failed(); ++i) {
            std::string path = Reader::at("opponents", i);
            const json& o = (*ops)[i];
            DerbyOpponentData d;
            d.car = r.integer(o, path, "car", 0, kCarCount - 1);
            d.start = pose(r, o, path, "start");
            mustStand(r, a, d.start.position, Reader::at(path, "start") + ".position");
            d.route = r.points<3>(o, path, "route", 2, Reader::kMaxRoutePoints);
            // No failed() test is needed in this loop, as mustStand makes it for each point.
            for (size_t k = 0; k < d.route.size(); ++k)
                mustStand(r, a, d.route[k], Reader::at(Reader::at(path, "route"), k));
            a.opponents.push_back(std::move(d));
        }
    }
    a.health = r.points<3>(doc, "", "health", 1);
    for (size_t k = 0; k < a.health.size(); ++k)
        mustStand(r, a, a.health[k], Reader::at("health", k));
    if (const json* coins = r.member(doc, "", "coins", true)) {
        a.coinCount = r.integer(*coins, "coins", "count", 0, 50);
        a.coinMarkers = r.points<3>(*coins, "coins", "markers", 1, Reader::kMaxCoins);
        // Spare markers are allowed, missing ones are not: 12 coins with 10 markers are refused.
        if (!r.failed() && static_cast<int>(a.coinMarkers.size()) < a.coinCount)
            r.fail("coins.markers", "must hold at least as many markers as coins (" +
                                        std::to_string(a.coinCount) + ")");
        for (size_t k = 0; k < a.coinMarkers.size(); ++k)
            mustStand(r, a, a.coinMarkers[k], Reader::at("coins.markers", k));
    }
    a.rocketPlaces = r.points<3>(doc, "", "rockets", 1);
    for (size_t k = 0; k < a.rocketPlaces.size(); ++k)
        mustStand(r, a, a.rocketPlaces[k], Reader::at("rockets", k));
    a.rocketPickups = r.integer(doc, "", "rocketPickups", 1, 8, 1);
    // Places are dealt out in turn, so 5 places and 2 pickups give pickup 0 the places 0, 2 and 4,
    // and pickup 1 the places 1 and 3. Fewer places than pickups would leave one with none.
    if (!r.failed() && static_cast<int>(a.rocketPlaces.size()) < a.rocketPickups)
        r.fail("rockets", "must hold at least one place per rocket pickup (" +
                              std::to_string(a.rocketPickups) + ")");
    return a;
}

// One floor is enough, and its edge counts as inside: a floor 40 m wide centred at x = 10 covers x
// from -10 to 30. A point in a gap between two floors is over neither.
bool DerbyArena::overFloor(const glm::vec3& p) const {
    for (const DerbyBox& f : floors) {
        glm::vec3 h = f.size * 0.5f;
        if (std::abs(p.x - f.center.x) <= h.x && std::abs(p.z - f.center.z) <= h.z) return true;
    }
    return false;
}
