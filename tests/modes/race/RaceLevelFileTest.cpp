// The race level files: the ten shipped levels load and are distinct courses, and a wrong file
// is refused with its file and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "common/LevelListLimits.h"
#include "modes/race/RaceLevelFile.h"

namespace {

// Builds one valid level as JSON text and feeds edited copies of it to the parser, so that a
// refusal comes from one known change. The helper takes an edit written as "old=>new", and an
// empty edit returns the level as it is. The table tests then compare the error's file, field and
// message, or just its field at the edge of a limit. List sizes go through a shared checker that
// starts from the same level, and the last test loads the shipped levels as a set and compares
// them with each other.
std::string goodLevel(const std::string& patch = "") {
    std::string s = R"({
      "levelNumber": 3, "LevelTimer": 60, "sky": 2,
      "palette": {"ground": "#6fbf4a", "track": "#4a4d55", "accent": "#d63c3c"},
      "circuit": false,
      "track": {"start": [0, 0.05, 0], "heading": 0,
                "pieces": [{"kind": "straight", "length": 300, "width": 14}]},
      "grid": {"distance": 40},
      "opponents": [{"speed": 120}, {"speed": 125, "lane": 2}, {"speed": 130, "cornering": 0.8}],
      "finish": {"distance": 280},
      "coins": [{"distance": 100}, {"distance": 200, "offset": 2}]
    })";
    if (patch.empty()) return s;
    // Replaces the first occurrence of the text before "=>" with the text after it.
    auto arrow = patch.find("=>");
    // Both sides are taken as written, spaces included: an edit with nothing after the arrow
    // deletes its text, which is how the first opponent goes together with its comma and space.
    std::string from = patch.substr(0, arrow), to = patch.substr(arrow + 2);
    auto at = s.find(from);
    // Reports an edit whose left side does not occur in the base level. This function returns a
    // value, so the fatal ASSERT form cannot be used here.
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
}

TEST(RaceLevelFileTest, AGoodFileLoads) {
    RaceLevelLoad l = RaceLevelFile::parse(goodLevel(), "level_03.json");
    ASSERT_TRUE(l.ok()) << l.error.text();
    EXPECT_EQ(l.level->opponents.size(), 3u);
    EXPECT_FLOAT_EQ(l.level->opponents[2].cornering, 0.8f);
    EXPECT_EQ(l.level->playerSlot(), 3);
    // Slot 3 comes after the three opponents and lies 9 m behind the grid distance: 40 - 9 = 31.
    // Its race to the finish at 280 is therefore 249 m.
    EXPECT_FLOAT_EQ(l.level->gridSlot(3).distance, 31.0f);  // the back row
    EXPECT_FLOAT_EQ(l.level->raceDistance(3), 249.0f);
}

TEST(RaceLevelFileTest, AWrongFileIsRefusedWithFileAndField) {
    // The message is compared whole, so rewording one in the loader fails its row. The numbers
    // follow from the base level: a grid at 5 m puts the back row at 5 - 9 = -4 m, a 14 m road
    // leaves 7 m each side with the edge itself refused, and a single 300 m straight ends 300 m
    // from its start.
    struct Case {
        std::string patch, field, message;
    } cases[] = {
        {R"("LevelTimer": 60=>"LevelTimer": 0)", "LevelTimer", "must be above 0"},
        {R"("sky": 2=>"sky": 9)", "sky", "must be 0 to 6"},
        {R"({"speed": 120}, =>)", "opponents", "must hold 3 to 5 opponents"},
        {R"("speed": 125=>"speed": "fast")", "opponents[1].speed", "must be a number"},
        {R"("cornering": 0.8=>"cornering": 1.4)", "opponents[2].cornering", "must be 0.5 to 1"},
        {R"("lane": 2=>"lane": 9)", "opponents[1].lane", "9.0 m is off the road"},
        {R"("grid": {"distance": 40}=>"grid": {"distance": 5})", "grid.distance",
         "-4.0 m is off the track (0 to 300.0 m)"},
        {R"("finish": {"distance": 280}=>"finish": {"distance": 60})", "finish.distance",
         "must lie at least 50 m past the grid"},
        {R"("offset": 2=>"offset": 7)", "coins[1].offset",
         "7.0 m is off the road (7.0 m each side)"},
        {R"({"distance": 100}, {"distance": 200=>{"distance": 200}, {"distance": 100)",
         "coins[1].distance", "coins must follow each other along the track"},
        {R"("circuit": false=>"circuit": true)", "track.pieces",
         "a circuit must end where it starts (it ends 300.0 m away, turned 0 degrees)"},
        {R"("heading": 0=>"heading": 90)", "grid.distance",
         "the grid must face along the Z axis (heading 90 degrees there)"},
        {R"("kind": "straight"=>"kind": "loop")", "track.pieces[0].kind", "unknown piece \"loop\""},
    };
    for (const Case& c : cases) {
        RaceLevelLoad l = RaceLevelFile::parse(goodLevel(c.patch), "level_03.json");
        ASSERT_FALSE(l.ok()) << c.patch;
        EXPECT_EQ(l.error.file, "level_03.json");
        EXPECT_EQ(l.error.field, c.field) << c.patch;
        EXPECT_EQ(l.error.message, c.message) << c.patch;
    }
    // A number no double holds is refused with its field, not thrown out of the loader.
    for (const char* patch :
         {R"("LevelTimer": 60=>"LevelTimer": 1e400)", R"("speed": 125=>"speed": -1e309)"}) {
        // The largest finite double is about 1.8e308, so 1e400 and -1e309 overflow, one in each
        // direction. Just a fragment of the message is compared, and the field has to be named but
        // not which.
        RaceLevelLoad l = RaceLevelFile::parse(goodLevel(patch), "level_03.json");
        ASSERT_FALSE(l.ok()) << patch;
        EXPECT_NE(l.error.message.find("out of range"), std::string::npos) << patch;
        EXPECT_FALSE(l.error.field.empty()) << patch;
    }
    // The text breaks off where a value is due, so it is not JSON at all. There is no field to
    // check, but the error must still carry the file name.
    RaceLevelLoad bad = RaceLevelFile::parse("{ \"levelNumber\": ", "level_04.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error.file, "level_04.json");
    // rfind with position 0 matches at the very start or not at all, so a result of 0 means the
    // message begins with these words, whatever follows them.
    EXPECT_EQ(
        RaceLevelFile::load("/nonexistent/level_01.json").error.message.rfind("cannot be read", 0),
        0u);
}

// Each limit at its edge: the last value accepted beside the first refused.
TEST(RaceLevelFileTest, EachLimitAcceptsItsLastValueAndRefusesTheNext) {
    // The timer's lower limit is exclusive (0 is refused, 0.5 passes), while those of sky and
    // cornering are inclusive. The base has three opponents: swapping the first for three makes
    // five, which loads, and for four makes six, which does not.
    struct Case {
        std::string patch;
        const char* refused;  // the field named, or null when the file loads
    } cases[] = {
        {R"("sky": 2=>"sky": 6)", nullptr},
        {R"("sky": 2=>"sky": 7)", "sky"},
        {R"("sky": 2=>"sky": 0)", nullptr},
        {R"("sky": 2=>"sky": -1)", "sky"},
        {R"("LevelTimer": 60=>"LevelTimer": 0.5)", nullptr},
        {R"("LevelTimer": 60=>"LevelTimer": 0)", "LevelTimer"},
        {R"("cornering": 0.8=>"cornering": 1)", nullptr},
        {R"("cornering": 0.8=>"cornering": 1.01)", "opponents[2].cornering"},
        {R"("cornering": 0.8=>"cornering": 0.5)", nullptr},
        {R"("cornering": 0.8=>"cornering": 0.49)", "opponents[2].cornering"},
        {R"({"speed": 120}, =>{"speed": 120}, {"speed": 121}, {"speed": 122}, )", nullptr},
        {R"({"speed": 120}, =>{"speed": 120}, {"speed": 121}, {"speed": 122}, {"speed": 123}, )",
         "opponents"},
    };
    for (const Case& c : cases) {
        RaceLevelLoad l = RaceLevelFile::parse(goodLevel(c.patch), "level_03.json");
        if (!c.refused) {
            EXPECT_TRUE(l.ok()) << c.patch << ": " << l.error.text();
            continue;
        }
        ASSERT_FALSE(l.ok()) << c.patch;
        EXPECT_EQ(l.error.field, c.refused) << c.patch << ": " << l.error.text();
    }
}

// A race's lists stop where every level file's do.
TEST(RaceLevelFileTest, EveryListStopsAtTheLimitEveryLevelFileHas) {
    using nlohmann::json;
    // Each row gives a list's JSON pointer, its name in errors, its limit and a function making
    // one entry. Entries must be valid in themselves, or a refusal would not be about the count.
    level_limits::expectListLimits(
        json::parse(goodLevel()),
        {
            // Short straights, so the course stays within its length however many there are.
            {"/track/pieces", "track.pieces", 500,
             [](size_t, size_t) {
                 return json{{"kind", "straight"}, {"length", 1}, {"width", 14}};
             }},
            // One after another along the road, 20 cm apart.
            {"/coins", "coins", 1000,
             [](size_t i, size_t) {
                 // Coins must advance along the track, so the distance grows with the index. The
                 // thousandth lies at 50 + 0.2 * 999 = 249.8 m, still on the 300 m road.
                 return json{{"distance", 50 + 0.2 * static_cast<double>(i)}};
             }},
            {"/props", "props", 2000,
             [](size_t, size_t) {
                 return json{{"kind", "rock"}, {"position", {40, 0, 40}}};
             }},
        },
        [](const std::string& text) { return RaceLevelFile::parse(text, "level_03.json"); });
}

TEST(RaceLevelFileTest, TheTenShippedRacesLoadAndEachIsItsOwnCourse) {
    RaceLevelSet set = RaceLevelFile::loadAll();
    ASSERT_TRUE(set.ok()) << set.errors.front().text();
    // Levels are looked up by their number, so ten levels need eleven entries; the loop below
    // starts at 1 and leaves entry 0 alone.
    ASSERT_EQ(set.levels.size(), 11u);
    // A course is known by its piece count and its length cut to whole metres. Two levels equal in
    // both collapse into one entry, and the size check below then fails.
    std::set<std::pair<size_t, int>> courses;
    std::set<int> widths;
    int jumpsOrBanks = 0, elevated = 0, circuits = 0;
    for (int n = 1; n <= 10; ++n) {
        const RaceLevel& lv = *set.levels[static_cast<size_t>(n)];
        EXPECT_GE(lv.opponents.size(), 3u);
        EXPECT_LE(lv.opponents.size(), 5u);
        EXPECT_FALSE(lv.coins.empty());
        courses.insert({lv.track.pieces.size(), static_cast<int>(lv.length())});
        widths.insert(static_cast<int>(lv.track.pieces[0].width));
        // Flags rather than counters, so a level with several jumps or banks adds one to the
        // total, not one for each.
        bool special = false, high = false;
        float y = 0;
        for (const TrackPiece& p : lv.track.pieces) {
            special |= p.kind == TrackPieceKind::Kicker || p.bank != 0;
            // Height is summed piece by piece from 0 and tested after each one, so a road that
            // climbs and comes back down still counts: rises of 2, 2 and -4 reach 4 on the way.
            y += p.rise;
            high |= y > 3;
        }
        jumpsOrBanks += special;
        elevated += high;
        circuits += lv.circuit;
        // Level 10's opponents are quicker than level 1's.
        if (n > 1) {
            // Averages are compared because the number of opponents varies from 3 to 5, and a
            // bigger field would win on the sum alone. Each level is held against the one before
            // it, and equal averages pass.
            float prev = 0, cur = 0;
            for (auto& o : set.levels[static_cast<size_t>(n - 1)]->opponents) prev += o.speed;
            for (auto& o : lv.opponents) cur += o.speed;
            EXPECT_GE(cur / lv.opponents.size(),
                      prev / set.levels[static_cast<size_t>(n - 1)]->opponents.size())
                << n;
        }
    }
    EXPECT_EQ(courses.size(), 10u);  // no two alike in shape and length
    EXPECT_GE(widths.size(), 4u);
    EXPECT_GE(jumpsOrBanks, 3);
    EXPECT_GE(elevated, 2);
    EXPECT_GE(circuits, 3);
    EXPECT_LT(circuits, 10);
}

}  // namespace
