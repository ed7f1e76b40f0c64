/*
 * Checks the stunt level loader from two sides: the shipped levels 1 to 12 must load and make
 * sense, and damaged copies must be refused with the file and field named. The shipped-level tests
 * look at the set from StuntLevelFile::loadAll, where level n sits at index n. The refusal tests
 * read level_01.json, change its JSON and hand the text to StuntLevelFile::parse, so the coins,
 * pieces and prop they edit have to exist in that file. Reading from disk is tried through load,
 * loadNumbered and a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "common/LevelListLimits.h"
#include "modes/stunt/StuntLevelBuilder.h"
#include "modes/stunt/StuntLevelFile.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {

// Gives an empty string, not an error, when the file cannot be opened; the parse that follows is
// then what fails.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drops y, so (0, 5, 0) and (3, 0, 4) are 5 apart. Callers that care about height compare it on
// their own.
float horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The road sample nearest to a point, horizontally.
TrackSample nearestRoad(const StuntLevel& lv, glm::vec3 p) {
    // A plain scan over the samples. The strict comparison below keeps the first of two equally
    // near samples, and a track without road samples gives back this default-made one.
    TrackSample best;
    float bestD = 1e9f;
    for (const auto& q : TrackGeometry::roadSamples(lv.track, 1.0f)) {
        float d = horizontal(q.centre, p);
        if (d < bestD) bestD = d, best = q;
    }
    return best;
}

class StuntLevelFileTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderr(false); }
};

TEST_F(StuntLevelFileTest, EveryShippedLevelLoadsIntoThirteenEntries) {
    StuntLevelSet set = StuntLevelFile::loadAll();
    // Reported before the size is asserted, so a level that fails to load shows its reason and not
    // just an empty entry.
    for (const auto& e : set.errors) ADD_FAILURE() << e.text();
    ASSERT_EQ(set.levels.size(), 13u);
    // Index 0 stays empty so that a level's number is also its index; that is why 12 levels make
    // 13 entries.
    EXPECT_FALSE(set.levels[0].has_value());
    for (int n = 1; n <= 12; ++n) {
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(set.levels[n].has_value()) << n;
        const StuntLevel& lv = *set.levels[n];
        EXPECT_EQ(lv.levelNumber, n);
        EXPECT_FALSE(lv.checkpoints.empty());
        // A coin's number is an index into the level's checkpoints: with 2 checkpoints, 0 and 1
        // are allowed and 2 is not.
        for (const auto& c : lv.coins) {
            EXPECT_GE(c.number, 0);
            EXPECT_LT(c.number, static_cast<int>(lv.checkpoints.size()));
        }
    }
}

// Where the car is put, it stands on road: the spawn, every respawn point and the finish.
TEST_F(StuntLevelFileTest, SpawnCheckpointsAndFinishSitOnTheRoad) {
    StuntLevelSet set = StuntLevelFile::loadAll();
    for (int n = 1; n <= 12; ++n) {
        const StuntLevel& lv = *set.levels[n];
        // Each spot carries a name, so a failure says which of them is off the road.
        std::vector<std::pair<std::string, glm::vec3>> spots{{"spawn", lv.spawn.position},
                                                             {"finish", lv.finish.position}};
        for (size_t i = 0; i < lv.checkpoints.size(); ++i)
            spots.push_back({"checkpoint " + std::to_string(i), lv.checkpoints[i].position});
        for (const auto& [what, p] : spots) {
            TrackSample q = nearestRoad(lv, p);
            // Within a quarter of the width from the centre line means the middle half of the
            // road: on a road 10 wide the spot must be less than 2.5 from the centre.
            EXPECT_LT(horizontal(q.centre, p), q.width * 0.25f) << lv.file << " " << what;
            // Height is checked apart from the horizontal distance: a spot may be up to 0.1 below
            // the road's centre or up to 1.6 above it.
            EXPECT_GT(p.y - q.centre.y, -0.1f) << lv.file << " " << what;
            EXPECT_LT(p.y - q.centre.y, 1.6f) << lv.file << " " << what;
        }
        // facing along the road at the spawn
        TrackSample q = nearestRoad(lv, lv.spawn.position);
        // Angles that differ by whole turns face the same way. Adding 720 keeps the sum positive
        // before fmod: a rotation of 90 against a heading of 450 gives 360, which leaves 0.
        EXPECT_NEAR(std::fmod(lv.spawn.rotation.y - q.heading + 720.0f, 360.0f), 0.0f, 1.0f)
            << lv.file;
        EXPECT_EQ(q.piece, 0) << lv.file << ": the spawn is on the first piece";
    }
}

// Levels 1–3 run without a clock; from level 4 on the limit is beatable at a modest 45 km/h with
// time to spare, yet still a limit.
TEST_F(StuntLevelFileTest, TimersFromLevelFourAreBeatableWithMargin) {
    StuntLevelSet set = StuntLevelFile::loadAll();
    // Starts at 4, so the timers of the first three levels are not looked at here.
    for (int n = 4; n <= 12; ++n) {
        const StuntLevel& lv = *set.levels[n];
        float length = 0;
        // Gaps count towards the length too, since the sum runs over the pieces whether or not
        // they have road.
        for (const auto& p : lv.track.pieces) length += p.arcLength();
        // 45 km/h is 12.5 m/s, so 1000 m takes 80 s, and the limit for such a level must lie
        // between 104 s and 320 s.
        float atModestPace = length / (45.0f / 3.6f);
        EXPECT_GT(lv.LevelTimer, atModestPace * 1.3f) << lv.file;
        EXPECT_LT(lv.LevelTimer, atModestPace * 4.0f) << lv.file;
    }
}

// Difficulty rises and neighbours look different.
TEST_F(StuntLevelFileTest, LevelsGetHarderAndNeighboursLookDifferent) {
    StuntLevelSet set = StuntLevelFile::loadAll();
    // Folds f over a level's pieces and gives the smallest or the largest value. The start value,
    // 1e9 or 0, is one that a real piece is meant to beat.
    auto stat = [&](int n, const std::function<float(const TrackPiece&)>& f, bool takeMin) {
        float v = takeMin ? 1e9f : 0;
        for (const auto& p : set.levels[n]->track.pieces)
            v = takeMin ? std::min(v, f(p)) : std::max(v, f(p));
        return v;
    };
    // A piece without road answers 1e9, so it cannot win the search for the narrowest road.
    auto width = [](const TrackPiece& p) { return p.hasRoad() ? p.width : 1e9f; };
    // The other way round from width: road pieces answer 0, so a level with no gap has a longest
    // gap of 0.
    auto gap = [](const TrackPiece& p) { return p.hasRoad() ? 0.0f : p.arcLength(); };
    // Narrowest road and longest gap are compared between the first and last level alone, so
    // levels in between may go up and down in both.
    EXPECT_LT(stat(12, width, true), stat(1, width, true));
    EXPECT_GT(stat(12, gap, false), stat(1, gap, false));
    // Stops at 11 because the body looks at n + 1.
    for (int n = 1; n < 12; ++n) {
        // the road a level is built from (its first piece) narrows level by level
        EXPECT_LE(set.levels[n + 1]->track.pieces[0].width, set.levels[n]->track.pieces[0].width)
            << n;
        const StuntLevel &a = *set.levels[n], &b = *set.levels[n + 1];
        // Sky and ground must both differ between neighbours; a change in one of them is not
        // enough.
        EXPECT_NE(a.sky, b.sky) << n;
        EXPECT_NE(a.palette.ground, b.palette.ground) << n;
    }
}

// Broken files are refused with the file and the field named.
TEST_F(StuntLevelFileTest, BrokenFilesAreRefusedNamingFileAndField) {
    const std::string good = readText(StuntLevelFile::defaultDir() + "/level_01.json");
    // The unbroken text has to pass first, or the refusals below could come from something other
    // than the damage made.
    ASSERT_TRUE(StuntLevelFile::parse(good, "level_01.json").ok());
    // One way to damage the level: breakIt edits the parsed document in place, and field is the
    // exact path the error must name.
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* field;
    };
    const Case cases[] = {
        {"no spawn", [](json& d) { d.erase("spawn"); }, "spawn"},
        {"spawn without a position", [](json& d) { d["spawn"].erase("position"); },
         "spawn.position"},
        {"no checkpoint", [](json& d) { d["checkpoints"] = json::array(); }, "checkpoints"},
        {"coin beyond the checkpoints",
         [](json& d) { d["coins"][0]["number"] = d["checkpoints"].size(); }, "coins[0].number"},
        {"negative coin number", [](json& d) { d["coins"][1]["number"] = -1; }, "coins[1].number"},
        {"coin number not whole", [](json& d) { d["coins"][0]["number"] = 1.5; },
         "coins[0].number"},
        {"no finish", [](json& d) { d.erase("finish"); }, "finish"},
        {"unknown piece", [](json& d) { d["track"]["pieces"][2]["kind"] = "loop"; },
         "track.pieces[2].kind"},
        {"zero length", [](json& d) { d["track"]["pieces"][0]["length"] = 0; },
         "track.pieces[0].length"},
        {"track starting in the air",
         [](json& d) {
             // The nested braces become a JSON object, because each inner pair begins with a
             // string. The piece is replaced, not inserted, so the gap itself is the first piece.
             d["track"]["pieces"][0] = {{"kind", "gap"}, {"length", 5}};
         },
         "track.pieces[0].kind"},
        {"drop going up",
         [](json& d) {
             // A drop has to go down, so a rise of 2 is what makes this piece wrong.
             json drop = json::object({{"kind", "drop"}, {"length", 3}, {"rise", 2}});
             // Put in at index 1 so the track still begins with its own first piece; at index 0
             // the drop itself would be the start. The later pieces move up by one.
             d["track"]["pieces"].insert(d["track"]["pieces"].begin() + 1, drop);
         },
         "track.pieces[1].rise"},
        {"curve tighter than the road", [](json& d) { d["track"]["pieces"][1]["radius"] = 5; },
         "track.pieces[1].radius"},
        {"no pieces", [](json& d) { d["track"]["pieces"] = json::array(); }, "track.pieces"},
        {"restarting point outside", [](json& d) { d["intro"]["RestartingPoint"] = 99; },
         "intro.RestartingPoint"},
        {"intro speed zero", [](json& d) { d["intro"]["movingSpeed"] = 0; }, "intro.movingSpeed"},
        {"sky out of range", [](json& d) { d["sky"] = 7; }, "sky"},
        {"bad colour", [](json& d) { d["palette"]["track"] = "#12"; }, "palette.track"},
        {"timer negative", [](json& d) { d["LevelTimer"] = -5; }, "LevelTimer"},
        {"timer as text", [](json& d) { d["LevelTimer"] = "120"; }, "LevelTimer"},
        {"position of two numbers",
         [](json& d) {
             // Two plain numbers in braces become a JSON array, one short of the three a position
             // needs.
             d["finish"]["position"] = {1, 2};
         },
         "finish.position"},
        {"route of one point",
         [](json& d) { d["autopilotRoute"] = json::array({d["autopilotRoute"][0]}); },
         "autopilotRoute"},
        {"camera volume changing nothing",
         [](json& d) {
             // Has a place, a size and a camDistance but no changeHeight, which the volumes that
             // must load in the list-limit test set to true. No single member is at fault, so the
             // error names the volume as a whole.
             d["cameraVolumes"] =
                 json::array({{{"position", {0, 0, 0}}, {"size", {4, 4, 4}}, {"camDistance", 5}}});
         },
         "cameraVolumes[0]"},
        {"unknown prop", [](json& d) { d["props"][0]["kind"] = "castle"; }, "props[0].kind"},
        {"level number zero", [](json& d) { d["levelNumber"] = 0; }, "levelNumber"},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so the damage of one does not carry over into the next.
        json doc = json::parse(good);
        c.breakIt(doc);
        StuntLevelLoad l = StuntLevelFile::parse(doc.dump(), "level_01.json");
        EXPECT_FALSE(l.ok()) << c.what;
        // Compared whole, so an error that names only the parent, such as coins for
        // coins[0].number, fails the case.
        EXPECT_EQ(l.error.field, c.field) << c.what << ": " << l.error.text();
        EXPECT_EQ(l.error.file, "level_01.json") << c.what;
        EXPECT_NE(l.error.text().find(std::string("level_01.json: ") + c.field), std::string::npos)
            << l.error.text();
    }
}

// Sizes and counts past what a level uses are refused before anything is built: a huge piece
// made the physics engine crash, and huge counts took minutes and gigabytes.
TEST_F(StuntLevelFileTest, SizesAndCountsPastWhatALevelUsesAreRefused) {
    const std::string good = readText(StuntLevelFile::defaultDir() + "/level_01.json");
    // Replaces a list by n copies of its first element. The copy is taken before the list is
    // emptied, so the list must hold at least one element.
    auto repeat = [](json& list, size_t n) {
        json one = list[0];
        list = json::array();
        for (size_t i = 0; i < n; ++i) list.push_back(one);
    };
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* field;  // a prefix of the field at fault
    };
    // The counts 501, 1001 and 201 are one past the limits of 500 pieces, 1000 coins and 200
    // checkpoints that the list-limit test below states.
    const Case cases[] = {
        {"a piece of a million metres", [](json& d) { d["track"]["pieces"][0]["length"] = 1e6; },
         "track.pieces[0].length"},
        {"a piece of 5 km", [](json& d) { d["track"]["pieces"][0]["length"] = 5000; },
         "track.pieces[0].length"},
        {"a road 500 m wide", [](json& d) { d["track"]["pieces"][0]["width"] = 500; },
         "track.pieces[0].width"},
        {"a rise of 2 km", [](json& d) { d["track"]["pieces"][0]["rise"] = 2000; },
         "track.pieces[0].rise"},
        {"a curve of 5 km radius", [](json& d) { d["track"]["pieces"][1]["radius"] = 5000; },
         "track.pieces[1].radius"},
        {"fifty long pieces",
         [](json& d) {
             json& ps = d["track"]["pieces"];
             ps = json::array();
             // 50 pieces of 1900 make 95,000 together, so it is the track's total that is too
             // long. The expected field stops at the bracket, leaving open which piece is named.
             for (int i = 0; i < 50; ++i) ps.push_back({{"kind", "straight"}, {"length", 1900}});
         },
         "track.pieces["},
        {"many full turns",
         [](json& d) {
             json& ps = d["track"]["pieces"];
             ps = json::array();
             // 400 pieces stay under the limit of 500, but a full turn at radius 6 is about 37.7
             // long, which adds up to some 15,000. With a width of 10, half the road is 5, still
             // inside the radius.
             for (int i = 0; i < 400; ++i)
                 ps.push_back({{"kind", "curve"}, {"angle", 360}, {"radius", 6}, {"width", 10}});
         },
         "track.pieces["},
        {"more pieces than a level uses", [&](json& d) { repeat(d["track"]["pieces"], 501); },
         "track.pieces"},
        {"thousands of props", [&](json& d) { repeat(d["props"], 3000); }, "props"},
        {"a prop 1000 times its size", [](json& d) { d["props"][0]["scale"] = 1000; },
         "props[0].scale"},
        {"a thousand and one coins", [&](json& d) { repeat(d["coins"], 1001); }, "coins"},
        {"hundreds of respawn points", [&](json& d) { repeat(d["checkpoints"], 201); },
         "checkpoints"},
        {"a route of 6000 points", [&](json& d) { repeat(d["autopilotRoute"], 6000); },
         "autopilotRoute"},
        {"a coin a thousand km away", [](json& d) { d["coins"][0]["position"][0] = 1e6; },
         "coins[0].position[0]"},
    };
    for (const Case& c : cases) {
        json doc = json::parse(good);
        c.breakIt(doc);
        StuntLevelLoad l = StuntLevelFile::parse(doc.dump(), "level_01.json");
        EXPECT_FALSE(l.ok()) << c.what;
        // rfind with position 0 looks at the start alone, so this asks whether the field begins
        // with the prefix: "track.pieces[" accepts an error about any one piece.
        EXPECT_EQ(l.error.field.rfind(c.field, 0), 0u) << c.what << ": " << l.error.text();
        EXPECT_EQ(l.error.file, "level_01.json") << c.what;
    }
}

// Every list of a stunt level stops where every level file's do: it reads at the limit and is
// refused one past it.
TEST_F(StuntLevelFileTest, EveryListStopsAtTheLimitEveryLevelFileHas) {
    // Each row gives the list's JSON pointer, the field name expected in the error and the limit.
    // Rows with a function make their own elements; the last argument is the loader under test.
    level_limits::expectListLimits(
        json::parse(readText(StuntLevelFile::defaultDir() + "/level_01.json")),
        {
            // Short straights, so the track stays within its length however many there are.
            {"/track/pieces", "track.pieces", 500,
             [](size_t, size_t) {
                 // 500 of these are 500 long in all, so the count is what gets refused and not the
                 // length.
                 return json{{"kind", "straight"}, {"length", 1}};
             }},
            {"/checkpoints", "checkpoints", 200},
            {"/coins", "coins", 1000},
            {"/intro/points", "intro.points", 200},
            {"/cameraVolumes", "cameraVolumes", 200,
             [](size_t, size_t) {
                 // changeHeight is set because a volume that changes nothing is refused for that,
                 // which would hide the check on the count.
                 return json{{"position", {0, 0, 0}}, {"size", {4, 4, 4}}, {"changeHeight", true}};
             }},
            {"/autopilotRoute", "autopilotRoute", 5000},
            {"/props", "props", 2000},
        },
        [](const std::string& text) { return StuntLevelFile::parse(text, "level_01.json"); });
}

// Numbers no double can hold stop the JSON library itself; the file is refused like any other
// bad field, naming it.
TEST_F(StuntLevelFileTest, NumbersBeyondADoubleAreRefusedNamingTheField) {
    // The bad numbers cannot be put into a json value, as a double ends near 1.8e308. Each case
    // leaves the text "@" in the field instead and swaps it for the number once the document is
    // text again.
    const std::string good = readText(StuntLevelFile::defaultDir() + "/level_01.json");
    struct Case {
        const char* number;
        std::function<void(json&)> mark;
        const char* field;
    };
    const Case cases[] = {
        {"1e400", [](json& d) { d["LevelTimer"] = "@"; }, "LevelTimer"},
        {"1e309", [](json& d) { d["track"]["pieces"][0]["length"] = "@"; },
         "track.pieces[0].length"},
        {"-1e309", [](json& d) { d["coins"][1]["position"][2] = "@"; }, "coins[1].position[2]"},
    };
    for (const Case& c : cases) {
        json doc = json::parse(good);
        c.mark(doc);
        std::string text = doc.dump();
        // Takes out three characters, the quotes as well as the mark, so "LevelTimer":"@" becomes
        // "LevelTimer":1e400, a number and not a string. The first match is replaced, so the mark
        // must not occur earlier in the file.
        text.replace(text.find("\"@\""), 3, c.number);
        StuntLevelLoad l = StuntLevelFile::parse(text, "level_01.json");
        EXPECT_FALSE(l.ok()) << c.number;
        EXPECT_EQ(l.error.field, c.field) << l.error.text();
        EXPECT_NE(l.error.text().find(std::string("level_01.json: ") + c.field), std::string::npos)
            << l.error.text();
    }
}

TEST_F(StuntLevelFileTest, BadJsonAndMissingFilesAreRefused) {
    // Nothing at all, a cut-off object, a list, a trailing comma, and null. The list and null are
    // valid JSON but not an object, so parsing alone does not catch them.
    for (std::string text : {"", "{", "[1, 2]", "{\"levelNumber\": 1,}", "null"}) {
        StuntLevelLoad l = StuntLevelFile::parse(text, "level_05.json");
        EXPECT_FALSE(l.ok()) << text;
        EXPECT_EQ(l.error.file, "level_05.json");
        EXPECT_FALSE(l.error.message.empty());
    }
    StuntLevelLoad missing = StuntLevelFile::load("/nonexistent/level_09.json");
    EXPECT_FALSE(missing.ok());
    // The error carries the last part of the path, without the folder.
    EXPECT_EQ(missing.error.file, "level_09.json");
    // A folder or a device where a level should be is refused, not read.
    for (const char* odd : {"/tmp", "/dev/zero"}) {
        // /dev/zero has no end, so a loader that read it to the end would not come back.
        StuntLevelLoad l = StuntLevelFile::load(odd);
        EXPECT_FALSE(l.ok()) << odd;
        EXPECT_NE(l.error.message.find("not a file"), std::string::npos) << l.error.text();
    }

    StuntLevelLoad fixture = StuntLevelFile::load(std::string(RAVELOCK_TEST_DIR) +
                                                  "/fixtures/levels/coin_outside_checkpoints.json");
    EXPECT_FALSE(fixture.ok());
    // The whole message is fixed here: file, field, then the reason. Checkpoints count from 0, so
    // with 2 of them the numbers 0 and 1 are valid and 2 is the first one outside.
    EXPECT_EQ(fixture.error.text(),
              "coin_outside_checkpoints.json: coins[1].number: 2 is outside the 2 checkpoints");
}

// A folder with one bad file still gives the others; the bad one is an empty entry and an error
// naming it. A file whose level number disagrees with its name is refused too.
TEST_F(StuntLevelFileTest, LoadAllKeepsGoodLevelsAndNamesBadOnes) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("stunt_levels_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (int n = 1; n <= 3; ++n)
        fs::copy_file(StuntLevelFile::defaultDir() + "/" + StuntLevelFile::fileNameOf(n),
                      dir / StuntLevelFile::fileNameOf(n), fs::copy_options::overwrite_existing);
    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // loadAll reads it.
        std::ofstream(dir / "level_02.json") << "{ broken";
        // Read in full before the file is opened for writing, which empties it. Level 3 then stays
        // valid except for its number.
        json three = json::parse(readText((dir / "level_03.json").string()));
        three["levelNumber"] = 7;
        std::ofstream(dir / "level_03.json") << three.dump();
    }
    // Asks for levels 1 to 4 although the folder holds three files, so level 4 stands for a
    // missing one.
    StuntLevelSet set = StuntLevelFile::loadAll(dir.string(), 4);
    // One level alone gets the same verdict (the check made before its scene opens).
    std::vector<StuntLevelLoad> one;
    // Level n lands at index n - 1 here but at index n in the set, hence the i + 1 below.
    for (int n = 1; n <= 4; ++n) one.push_back(StuntLevelFile::loadNumbered(n, dir.string()));
    // The results are in memory by now. Removing the folder before the checks means a failed
    // ASSERT leaves nothing behind.
    fs::remove_all(dir);
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].ok(), set.levels[i + 1].has_value()) << "level " << i + 1;
        if (!one[i].ok()) {
            EXPECT_FALSE(one[i].error.file.empty()) << "level " << i + 1;
        }
    }
    EXPECT_EQ(one[2].error.field, "levelNumber");
    // Four levels and the empty entry 0.
    ASSERT_EQ(set.levels.size(), 5u);
    EXPECT_TRUE(set.levels[1].has_value());
    EXPECT_FALSE(set.levels[2].has_value());
    EXPECT_FALSE(set.levels[3].has_value());
    EXPECT_FALSE(set.levels[4].has_value());
    // Errors come in level order: broken JSON, a number that disagrees with the name, and no file.
    ASSERT_EQ(set.errors.size(), 3u);
    EXPECT_EQ(set.errors[0].file, "level_02.json");
    EXPECT_EQ(set.errors[1].file, "level_03.json");
    EXPECT_EQ(set.errors[1].field, "levelNumber");
    EXPECT_EQ(set.errors[2].file, "level_04.json");
}

}  // namespace
