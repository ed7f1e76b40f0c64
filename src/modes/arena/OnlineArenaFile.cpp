/*
 * Turns the arena's JSON into an OnlineArena and refuses values the match could not run with. The
 * fields are read first, then checked against each other, for example starts and routes against
 * the floor size. Both halves share the reader's failed state: once it is set, the later checks
 * are skipped, so the first problem found is the one reported.
 */
#include "modes/arena/OnlineArenaFile.h"

#include <cmath>

#include "modes/common/LevelFileReader.h"

using nlohmann::json;

namespace {

using Reader = LevelFileReader;

void colour(Reader& r, const json& palette, const std::string& key, glm::vec4& out) {
    // The colour already in `out` is handed over as the last argument, which gives the reader the
    // struct's default to work from.
    out = r.colour(palette, "palette", key, out);
}

}  // namespace

OnlineArena OnlineArenaFormat::read(Reader& r, const json& d) {
    OnlineArena a;
    a.name = r.text(d, "", "name", a.name);
    a.LevelTimer = r.number(d, "", "LevelTimer", a.LevelTimer);
    a.respawningTime = r.positive(d, "", "respawningTime", a.respawningTime);
    // The same match settings, and limits, as a derby arena's.
    a.Aispeed = r.integer(d, "", "Aispeed", 1, 300, a.Aispeed);
    a.nextwaypoinypassRadius =
        r.integer(d, "", "nextwaypoinypassRadius", 1, 50, a.nextwaypoinypassRadius);
    a.wallHeight = r.positive(d, "", "wallHeight", a.wallHeight);
    if (const json* s = r.member(d, "", "size")) a.size = r.vecValue<2>(*s, "size");
    if (const json* s = r.member(d, "", "safeZone")) a.safeZone = r.vecValue<3>(*s, "safeZone");
    if (const json* p = r.member(d, "", "palette", false)) {
        colour(r, *p, "floor", a.floorColor);
        colour(r, *p, "wall", a.wallColor);
        colour(r, *p, "stripe", a.stripeColor);
        colour(r, *p, "ramp", a.rampColor);
        colour(r, *p, "barrel", a.barrelColor);
    }
    a.spawnPoints = r.points<3>(d, "", "spawnPoints", 0);
    a.healthSpawnPoints = r.points<2>(d, "", "healthSpawnPoints", 0);
    // The loop ends at the first route that fails; Reader::at puts the index into the field name,
    // as in "routes[2]".
    if (const json* routes = r.list(d, "", "routes")) {
        for (size_t i = 0; !r.failed() && i < routes->size(); ++i)
            a.routes.push_back(r.pointsValue<2>((*routes)[i], Reader::at("routes", i), 0,
                                                Reader::kMaxRoutePoints));
    }
    // Ramps and barrels are looked up before they are read, so a file without them leaves both
    // lists empty.
    if (r.member(d, "", "ramps", false))
        a.ramps = r.points<3>(d, "", "ramps", 0, Reader::kMaxPieces);
    if (r.member(d, "", "barrels", false))
        a.barrels = r.points<2>(d, "", "barrels", 0, Reader::kMaxProps);

    // What the match needs of the data: the cars must fit, inside the walls.
    auto inside = [&a](glm::vec2 p) {
        // Keeps 2 m between a point and each wall: on a 150 m floor x and z must stay strictly
        // within 73 m of the centre.
        return std::abs(p.x) < a.size.x * 0.5f - 2 && std::abs(p.y) < a.size.y * 0.5f - 2;
    };
    if (!r.failed() && (a.size.x < 40 || a.size.y < 40))
        r.fail("size", "must be at least 40 by 40 metres");
    if (!r.failed() && a.LevelTimer <= 0) r.fail("LevelTimer", "must be above 0");
    // The builder makes one start per entry and sets the opponent count to kCars - 1, so both list
    // lengths must match kCars exactly.
    if (!r.failed() && static_cast<int>(a.spawnPoints.size()) != OnlineArena::kCars)
        r.fail("spawnPoints", "must hold 6 starts: the player's, then five opponents'");
    if (!r.failed() && static_cast<int>(a.routes.size()) != OnlineArena::kCars - 1)
        r.fail("routes", "must hold 5 routes, one per opponent");
    if (!r.failed() && a.healthSpawnPoints.empty())
        r.fail("healthSpawnPoints", "must hold at least one place");
    // Only x and z are tested; the third value of a start is its heading.
    for (size_t i = 0; !r.failed() && i < a.spawnPoints.size(); ++i)
        if (!inside({a.spawnPoints[i].x, a.spawnPoints[i].y}))
            r.fail(Reader::at("spawnPoints", i), "lies outside the walls");
    for (size_t i = 0; !r.failed() && i < a.routes.size(); ++i) {
        if (a.routes[i].size() < 2) r.fail(Reader::at("routes", i), "needs 2 points or more");
        for (size_t k = 0; !r.failed() && k < a.routes[i].size(); ++k)
            if (!inside(a.routes[i][k]))
                r.fail(Reader::at(Reader::at("routes", i), k), "lies outside the walls");
    }
    // `size` is x by z, so the zone's z is compared with size.y, while its own y is a height and
    // need only be above 0. A zone exactly as large as the floor passes.
    if (!r.failed() && (a.safeZone.x > a.size.x || a.safeZone.z > a.size.y || a.safeZone.x <= 0 ||
                        a.safeZone.z <= 0 || a.safeZone.y <= 0))
        r.fail("safeZone", "must be above 0 and fit on the floor");
    // After a failure this is only partly checked, so the reader's state decides whether it may be
    // used.
    return a;
}

std::string OnlineArenaFormat::defaultPath() {
    return LevelFiles::folder(kFolder) + "/" + kFileName;
}
