/*
 * Reads one race level's JSON into a RaceLevel, checks it, and hands back either a complete level
 * or an error naming the file and the field. loadAll calls load for each number, load passes the
 * text to parse, and parse runs readLevel on the document. A LevelFileReader carries the fault
 * through readLevel, so later steps ask failed() before relying on what was read. The track comes
 * before the grid, finish and coins, because their places are checked against its length and road
 * width.
 */
#include "modes/race/RaceLevelFile.h"

#include <cmath>
#include <cstdio>

#include "modes/common/LevelFileReader.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {

constexpr int kSkyCount = 7;

std::string metres(float m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f m", m);
    return buf;
}

// Smallest turn between two headings in degrees, 0 to 180, with full turns ignored. For 350 and 10
// the difference is 340, and the smaller of 340 and 20 gives 20.
float headingGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Half the road width at `distance`; 0 over a gap.
float halfWidthAt(const TrackLayout& track, float distance) {
    // A piece index outside the list counts as no road, the same answer as a gap.
    TrackSample q = TrackGeometry::at(track, distance);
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
    // The gap is tested first so that it is not reported as a bad offset. On a 10 m road with a 1
    // m margin, offsets from -4 to 4 m pass.
    float half = halfWidthAt(track, place.distance);
    if (half <= 0)
        r.fail(LevelFileReader::at(path, "distance"), metres(place.distance) + " is over a gap");
    else if (std::abs(place.offset) > half - margin)
        r.fail(LevelFileReader::at(path, "offset"),
               metres(place.offset) + " is off the road (" + metres(half) + " each side)");
}

// Fills a level step by step and returns early on a fault, so the result may be half filled; parse
// uses it only when the reader has not failed.
RaceLevel readLevel(LevelFileReader& r, const json& doc) {
    RaceLevel lv;
    if (!doc.is_object()) {
        r.fail("", "the document must be an object");
        return lv;
    }
    lv.levelNumber = r.integer(doc, "", "levelNumber");
    if (!r.failed() && lv.levelNumber < 1) r.fail("levelNumber", "must be 1 or more");
    lv.name = r.text(doc, "", "name", std::string());
    lv.LevelTimer = r.positive(doc, "", "LevelTimer");
    lv.sky = r.integer(doc, "", "sky");
    if (!r.failed() && (lv.sky < 0 || lv.sky >= kSkyCount))
        r.fail("sky", "must be 0 to " + std::to_string(kSkyCount - 1));
    r.readPalette(doc, lv.palette);
    r.readTrack(doc, lv.track);
    lv.circuit = r.boolean(doc, "", "circuit", true);
    if (r.failed()) return lv;

    auto starts = TrackGeometry::layOut(lv.track);
    float length = starts.back().distance;
    if (lv.circuit) {
        // Small mismatches are allowed: 1.5 m and 2 degrees. A start at heading 0 and an end at
        // 359 differ by 1 and pass.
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
        if (!r.failed() && (ops->size() < static_cast<size_t>(RaceLevelFile::kMinOpponents) ||
                            ops->size() > static_cast<size_t>(RaceLevelFile::kMaxOpponents)))
            r.fail("opponents", "must hold " + std::to_string(RaceLevelFile::kMinOpponents) +
                                    " to " + std::to_string(RaceLevelFile::kMaxOpponents) +
                                    " opponents");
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
        // Adding 0.25 before the remainder accepts headings within 0.25 degrees of 0, 180 or 360:
        // 179.9 becomes 180.15, remainder 0.15, and passes, while 90 leaves 90.25 and fails.
        if (std::fmod(std::abs(h) + 0.25f, 180.0f) > 0.5f)
            r.fail("grid.distance", "the grid must face along the Z axis (heading " +
                                        std::to_string(static_cast<int>(std::round(h))) +
                                        " degrees there)");
    }
    for (size_t i = 0; i < lv.opponents.size() && !r.failed(); ++i) {
        // Lanes are measured at the front row: a 12 m road there allows up to 4.5 m to either
        // side.
        float half = halfWidthAt(lv.track, lv.gridDistance);
        if (std::abs(lv.opponents[i].lane) > half - 1.5f)
            r.fail(LevelFileReader::at(LevelFileReader::at("opponents", i), "lane"),
                   metres(lv.opponents[i].lane) + " is off the road");
    }

    if (const json* fin = r.member(doc, "", "finish", true)) {
        lv.finishDistance = r.number(*fin, "finish", "distance");
        if (!r.failed()) {
            checkOnRoad(r, lv.track, length, {lv.finishDistance, 0}, "finish", 0.0f);
            // The player's slot is the rearmost. With the front row at 40 m, 9 m rows and five
            // opponents it is slot 5 in row 2, at 22 m, so a circuit's finish may lie at 19 m at
            // most.
            float back = lv.gridSlot(lv.playerSlot()).distance;
            if (!r.failed() && lv.circuit && lv.finishDistance > back - 3.0f)
                r.fail("finish.distance", "must lie behind the back of the grid (" +
                                              metres(back - 3.0f) + " at most)");
            if (!r.failed() && !lv.circuit && lv.finishDistance < lv.gridDistance + 50.0f)
                r.fail("finish.distance", "must lie at least 50 m past the grid");
        }
    }
    if (const json* coins = r.list(doc, "", "coins")) {
        if (!r.failed() && coins->empty()) r.fail("coins", "must hold at least one coin");
        for (size_t i = 0; i < coins->size() && !r.failed(); ++i) {
            std::string path = LevelFileReader::at("coins", i);
            RacePlace c;
            c.distance = r.number((*coins)[i], path, "distance");
            c.offset = r.number((*coins)[i], path, "offset", 0.0f);
            checkOnRoad(r, lv.track, length, c, path, 1.0f);
            // Distances must strictly rise, so two coins at the same distance are refused. The i >
            // 0 test keeps back() off the still empty list.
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

}  // namespace

// Slots fill rows from the front, left then right. With the default spacing, slot 3 is row 1 on
// the right: 40 - 9 = 31 m along and 2.25 m right of the centreline.
RacePlace RaceLevel::gridSlot(int slot) const {
    int row = slot / 2;
    float side = (slot % 2) ? 0.5f : -0.5f;
    return {gridDistance - rowGap * static_cast<float>(row), side * laneGap};
}

float RaceLevel::length() const {
    return TrackGeometry::length(track);
}

// On a circuit the car drives to the end of the lap and on to the line: from 22 m on a 1000 m lap
// with the finish at 5 m that is 1000 - 22 + 5 = 983 m.
float RaceLevel::raceDistance(int slot) const {
    float from = gridSlot(slot).distance;
    return circuit ? length() - from + finishDistance : finishDistance - from;
}

std::string RaceLevelError::text() const {
    std::string out = file;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

RaceLevelLoad RaceLevelFile::parse(std::string_view jsonText, const std::string& fileName) {
    RaceLevelLoad out;
    JsonReader::Fault syntax;
    std::optional<json> doc = JsonReader::parse(jsonText, syntax);
    if (!doc) {
        out.error = {fileName, syntax.field, syntax.message};
        return out;
    }
    LevelFileReader r;
    RaceLevel lv;
    r.guard([&] { lv = readLevel(r, *doc); });
    if (r.failed()) {
        out.error = {fileName, r.fault()->field, r.fault()->message};
        return out;
    }
    lv.file = fileName;
    out.level = std::move(lv);
    return out;
}

RaceLevelLoad RaceLevelFile::load(const std::string& path) {
    std::string name = JsonReader::fileName(path);
    std::string why;
    std::optional<std::string> text = JsonReader::readFile(path, why);
    if (!text) {
        RaceLevelLoad out;
        // An unreadable file has no field to blame, so text() prints just the name and the reason.
        out.error = {name, "", why};
        return out;
    }
    return parse(*text, name);
}

std::string RaceLevelFile::defaultDir() {
    return engine::DataDir::root() + "/levels/race";
}

std::string RaceLevelFile::fileNameOf(int level) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level_%02d.json", level);
    return buf;
}

// One entry more than count keeps the level number as the index. A refused file leaves its entry
// empty and the others in place; a count of 0 or less gives just the empty entry 0.
RaceLevelSet RaceLevelFile::loadAll(const std::string& dir, int count) {
    RaceLevelSet set;
    set.levels.resize(static_cast<size_t>(std::max(0, count)) + 1);
    for (int n = 1; n <= count; ++n) {
        RaceLevelLoad l = load(dir + "/" + fileNameOf(n));
        // The number inside must match the file's. The message is built before the reset, since it
        // reads the level, and the reset sends the file to the error branch below.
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
