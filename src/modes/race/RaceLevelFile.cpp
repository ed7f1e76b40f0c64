/*
 * Reads one race level from JSON and checks that it can be driven, then answers where the cars
 * stand and how far they race. The checks build on each other: the track must be read before it
 * can be laid out, and its length, the grid and the opponents must be known before slots and
 * finish can be checked against it. A failure is recorded in the reader, not in the returned
 * level, so callers must look at the reader before using the level.
 */
#include "modes/race/RaceLevelFile.h"

#include <cmath>
#include <cstdio>

#include "modes/common/LevelFileReader.h"

using nlohmann::json;

namespace {

std::string metres(float m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f m", m);
    return buf;
}

// Smallest turn between two headings in degrees, whichever way round: 350 and 10 differ by 340,
// which gives 20.
float headingGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Half the road width at `distance`; 0 over a gap.
float halfWidthAt(const TrackLayout& track, float distance) {
    TrackSample q = TrackGeometry::at(track, distance);
    // A distance that hits no piece counts as a gap, so the index is not used out of range.
    if (q.piece < 0 || q.piece >= static_cast<int>(track.pieces.size())) return 0.0f;
    const TrackPiece& p = track.pieces[static_cast<size_t>(q.piece)];
    return p.hasRoad() ? p.width * 0.5f : 0.0f;
}

// `place` lies on road, `margin` metres inside its edge.
void checkOnRoad(LevelFileReader& r, const TrackLayout& track, float length, const RacePlace& place,
                 const std::string& path, float margin) {
    if (r.failed()) return;
    if (place.distance < 0 || place.distance > length) {
        r.fail(LevelFileReader::at(path, "distance"),
               metres(place.distance) + " is off the track (0 to " + metres(length) + ")");
        return;
    }
    float half = halfWidthAt(track, place.distance);
    // The gap is told apart first, as its half width of 0 would otherwise read as a bad offset. On
    // a 10 m road with a 1 m margin, offsets up to 4 m either way pass.
    if (half <= 0)
        r.fail(LevelFileReader::at(path, "distance"), metres(place.distance) + " is over a gap");
    else if (std::abs(place.offset) > half - margin)
        r.fail(LevelFileReader::at(path, "offset"),
               metres(place.offset) + " is off the road (" + metres(half) + " each side)");
}

}  // namespace

RaceLevel RaceLevelFormat::read(LevelFileReader& r, const json& doc) {
    RaceLevel lv;
    lv.levelNumber = r.integer(doc, "", "levelNumber", 1, LevelFileReader::kMaxLevelNumber);
    lv.name = r.text(doc, "", "name", std::string());
    lv.LevelTimer = r.positive(doc, "", "LevelTimer");
    lv.sky = r.integer(doc, "", "sky", 0, LevelFileReader::kSkyCount - 1);
    r.readPalette(doc, lv.palette);
    r.readTrack(doc, lv.track);
    lv.circuit = r.boolean(doc, "", "circuit", true);
    if (r.failed()) return lv;

    auto starts = TrackGeometry::layOut(lv.track);
    // The last entry is the end of the track: its distance is the whole length, and its position
    // and heading are what a circuit must bring back to the start.
    float length = starts.back().distance;
    if (lv.circuit) {
        float gap = glm::length(starts.back().position - lv.track.start);
        if (gap > 1.5f || headingGap(starts.back().heading, lv.track.heading) > 2.0f)
            r.fail("track.pieces",
                   "a circuit must end where it starts (it ends " + metres(gap) + " away, turned " +
                       std::to_string(static_cast<int>(
                           std::round(headingGap(starts.back().heading, lv.track.heading)))) +
                       " degrees)");
    }

    if (const json* grid = r.member(doc, "", "grid", true)) {
        lv.gridDistance = r.positive(*grid, "grid", "distance");
        lv.rowGap = r.positive(*grid, "grid", "rowGap", 9.0f);
        lv.laneGap = r.positive(*grid, "grid", "laneGap", 4.5f);
    }
    if (const json* ops = r.list(doc, "", "opponents")) {
        if (!r.failed() && (ops->size() < static_cast<size_t>(kMinOpponents) ||
                            ops->size() > static_cast<size_t>(kMaxOpponents)))
            r.fail("opponents", "must hold " + std::to_string(kMinOpponents) + " to " +
                                    std::to_string(kMaxOpponents) + " opponents");
        for (size_t i = 0; i < ops->size() && !r.failed(); ++i) {
            std::string path = LevelFileReader::at("opponents", i);
            RaceOpponent o;
            o.speed = r.positive((*ops)[i], path, "speed");
            if (!r.failed() && o.speed > 300)
                r.fail(LevelFileReader::at(path, "speed"), "must be 300 km/h or less");
            o.lane = r.number((*ops)[i], path, "lane", 0.0f);
            o.cornering = r.number((*ops)[i], path, "cornering", 0.9f);
            if (!r.failed() && (o.cornering < 0.5f || o.cornering > 1.0f))
                r.fail(LevelFileReader::at(path, "cornering"), "must be 0.5 to 1");
            lv.opponents.push_back(o);
        }
    }
    if (r.failed()) return lv;
    // Every grid slot on road, facing along Z, the back row still on the track.
    for (int s = 0; s < lv.cars() && !r.failed(); ++s) {
        RacePlace slot = lv.gridSlot(s);
        checkOnRoad(r, lv.track, length, slot, "grid", 1.0f);
        if (r.failed()) break;
        float h = TrackGeometry::at(lv.track, slot.distance).heading;
        // Passes headings within a quarter degree of a multiple of 180. The added 0.25 lets values
        // just below one through: 179.9 becomes 180.15 and leaves 0.15, while 90 leaves 90.25 and
        // fails.
        if (std::fmod(std::abs(h) + 0.25f, 180.0f) > 0.5f)
            r.fail("grid.distance", "the grid must face along the Z axis (heading " +
                                        std::to_string(static_cast<int>(std::round(h))) +
                                        " degrees there)");
    }
    for (size_t i = 0; i < lv.opponents.size() && !r.failed(); ++i) {
        // Measured at the front row: where the road is 10 m wide there, a lane may lie up to 3.5 m
        // from the centreline.
        float half = halfWidthAt(lv.track, lv.gridDistance);
        if (std::abs(lv.opponents[i].lane) > half - 1.5f)
            r.fail(LevelFileReader::at(LevelFileReader::at("opponents", i), "lane"),
                   metres(lv.opponents[i].lane) + " is off the road");
    }

    if (const json* fin = r.member(doc, "", "finish", true)) {
        lv.finishDistance = r.number(*fin, "finish", "distance");
        if (!r.failed()) {
            checkOnRoad(r, lv.track, length, {lv.finishDistance, 0}, "finish", 0.0f);
            // The player stands in the last row: with 5 opponents, the front row at 40 m and rows
            // 9 m apart, slot 5 is in row 2 at 22 m, so a circuit's finish may lie at 19 m at
            // most.
            float back = lv.gridSlot(lv.playerSlot()).distance;
            if (!r.failed() && lv.circuit && lv.finishDistance > back - 3.0f)
                r.fail("finish.distance", "must lie behind the back of the grid (" +
                                              metres(back - 3.0f) + " at most)");
            if (!r.failed() && !lv.circuit && lv.finishDistance < lv.gridDistance + 50.0f)
                r.fail("finish.distance", "must lie at least 50 m past the grid");
        }
    }
    if (const json* coins = r.list(doc, "", "coins", false, LevelFileReader::kMaxCoins)) {
        if (!r.failed() && coins->empty()) r.fail("coins", "must hold at least one coin");
        for (size_t i = 0; i < coins->size() && !r.failed(); ++i) {
            std::string path = LevelFileReader::at("coins", i);
            RacePlace c;
            c.distance = r.number((*coins)[i], path, "distance");
            c.offset = r.number((*coins)[i], path, "offset", 0.0f);
            checkOnRoad(r, lv.track, length, c, path, 1.0f);
            // Equal distances are refused too. The list's last entry is the coin before this one,
            // and i > 0 makes sure there is one.
            if (!r.failed() && i > 0 && c.distance <= lv.coins.back().distance)
                r.fail(LevelFileReader::at(path, "distance"),
                       "coins must follow each other along the track");
            lv.coins.push_back(c);
        }
    }
    lv.autopilotSpeed = r.positive(doc, "", "autopilotSpeed", 150.0f);
    r.readProps(doc, lv.props);
    return lv;
}

RacePlace RaceLevel::gridSlot(int slot) const {
    // Two cars to a row, even slots left and odd ones right: slot 3 with the default gaps is in
    // row 1, at 40 - 9 = 31 m and 2.25 m to the right.
    int row = slot / 2;
    float side = (slot % 2) ? 0.5f : -0.5f;
    return {gridDistance - rowGap * static_cast<float>(row), side * laneGap};
}

float RaceLevel::length() const {
    return TrackGeometry::length(track);
}

float RaceLevel::raceDistance(int slot) const {
    float from = gridSlot(slot).distance;
    // A circuit's finish lies behind the grid, so the way is the rest of the lap plus the stretch
    // up to the line: on a 1000 m lap, from 31 m to a finish at 5 m, that is 974 m.
    return circuit ? length() - from + finishDistance : finishDistance - from;
}
