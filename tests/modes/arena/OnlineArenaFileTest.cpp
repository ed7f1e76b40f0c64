// The online arena's level file: the shipped one reads, a wrong one is refused naming the file
// and the field, and its lists and numbers stop where every level file's do.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "common/LevelListLimits.h"
#include "modes/arena/OnlineArenaFile.h"
#include "platform/engine/Log.h"

namespace {

using nlohmann::json;

// Reads the shipped level with the JSON library alone, so the tests can edit it before
// OnlineArenaFile sees it. If the file can't be opened, json::parse throws on the empty stream
// instead of returning an empty document.
json shipped() {
    std::ifstream in(OnlineArenaFile::defaultPath());
    return json::parse(in);
}

// Turns the edited document back into text so that it passes through the same text parser as a
// real file. The name given here is the one that errors must carry.
OnlineArenaLoad parse(const json& doc) {
    return OnlineArenaFile::parse(doc.dump(), "online.json");
}

TEST(OnlineArenaFileTest, TheShippedArenaReadsWithACarForEveryStartAndARouteForEveryOpponent) {
    OnlineArenaLoad l = OnlineArenaFile::load(OnlineArenaFile::defaultPath());
    // Stops the test here on a failed load, because the next line dereferences the level.
    ASSERT_TRUE(l.ok()) << l.error.text();
    const OnlineArena& a = *l.level;
    EXPECT_EQ(a.file, "online.json");
    EXPECT_EQ(a.name, "Online Arena");
    EXPECT_FLOAT_EQ(a.LevelTimer, 300.0f);
    EXPECT_EQ(a.Aispeed, 40);
    EXPECT_EQ(a.nextwaypoinypassRadius, 8);
    EXPECT_EQ(a.size, glm::vec2(150, 150));
    EXPECT_EQ(a.spawnPoints.size(), 6u);
    EXPECT_EQ(a.spawnPoints[1], glm::vec3(-36, -36, 45));
    // An assertion that stops the test, since routes[3] is indexed right after it.
    ASSERT_EQ(a.routes.size(), 5u);
    EXPECT_EQ(a.routes[3].size(), 9u);
    EXPECT_EQ(a.healthSpawnPoints.size(), 6u);
    EXPECT_EQ(a.ramps.size(), 3u);
    EXPECT_EQ(a.barrels.size(), 4u);
}

// Each case breaks one thing in a copy of the shipped level, and the refusal must match in file,
// field and full message text. Rewording a message in the reader therefore means changing it here
// too.
TEST(OnlineArenaFileTest, AWrongFileIsRefusedNamingTheFileAndTheField) {
    engine::Log::setStderr(false);
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        // The path to the faulty value as the error writes it: list places in brackets, as in
        // routes[2][4], and object members after a dot, as in palette.wall.
        const char* field;
        const char* message;
    } cases[] = {
        {"five starts", [](json& d) { d["spawnPoints"].erase(5); }, "spawnPoints",
         "must hold 6 starts: the player's, then five opponents'"},
        {"a start outside the walls",
         [](json& d) {
             // The floor is 150 wide and centred on 0, so its walls stand at 75 and a start at 80
             // is 5 m past one.
             d["spawnPoints"][2] = {80, 0, 0};
         },
         "spawnPoints[2]", "lies outside the walls"},
        {"four routes", [](json& d) { d["routes"].erase(0); }, "routes",
         "must hold 5 routes, one per opponent"},
        {"a route of one point",
         [](json& d) {
             // The outer braces are the route and the inner pair is its only point. That point
             // lies at the centre, so the length is the only thing wrong.
             d["routes"][1] = {{0, 0}};
         },
         "routes[1]", "needs 2 points or more"},
        {"a route point outside the walls",
         [](json& d) {
             // Relies on the shipped route being long enough: the JSON library's operator[] fills
             // a shorter list with nulls up to the index, which would break the document in more
             // than one place.
             d["routes"][2][4] = {0, 90};
         },
         "routes[2][4]", "lies outside the walls"},
        {"a route point of three numbers",
         [](json& d) {
             d["routes"][0][1] = {1, 2, 3};
         },
         "routes[0][1]", "must be a list of 2 numbers"},
        {"no health place", [](json& d) { d["healthSpawnPoints"] = json::array(); },
         "healthSpawnPoints", "must hold at least one place"},
        {"a safe zone past the floor",
         [](json& d) {
             // The order is width, height, depth. Here 200 is wider than the 150 m floor.
             d["safeZone"] = {200, 8, 130};
         },
         "safeZone", "must be above 0 and fit on the floor"},
        {"a small floor",
         [](json& d) {
             d["size"] = {30, 150};
         },
         "size", "must be at least 40 by 40 metres"},
        {"a timer of 0", [](json& d) { d["LevelTimer"] = 0; }, "LevelTimer", "must be above 0"},
        {"a bad colour", [](json& d) { d["palette"]["wall"] = "red"; }, "palette.wall",
         "must be a colour \"#rrggbb\""},
        {"no opponent speed", [](json& d) { d["Aispeed"] = 0; }, "Aispeed", "must be 1 to 300"},
        {"a speed as text", [](json& d) { d["Aispeed"] = "fast"; }, "Aispeed",
         "must be a whole number"},
        // A float cannot hold it: it was read as infinity, or as undefined behaviour.
        {"a timer of 1e300", [](json& d) { d["LevelTimer"] = 1e300; }, "LevelTimer",
         "must be from -100000 to 100000"},
        {"a floor a thousand km wide",
         [](json& d) {
             // The error names size[0], not size: the range applies to each number by itself,
             // while the 40 m minimum is reported against the pair.
             d["size"] = {1e6, 150};
         },
         "size[0]", "must be from -100000 to 100000"},
        {"no walls to speak of", [](json& d) { d["wallHeight"] = -1; }, "wallHeight",
         "must be above 0"},
        {"a list for a document",
         [](json& d) {
             d = json::array({1, 2});
         },
         "", "the document must be an object"},
    };
    const json good = shipped();
    // If the unedited level were refused, the cases below could fail for a reason that has nothing
    // to do with their edit.
    ASSERT_TRUE(parse(good).ok());
    for (const Case& c : cases) {
        json doc = good;
        c.edit(doc);
        OnlineArenaLoad l = parse(doc);
        ASSERT_FALSE(l.ok()) << c.what;
        EXPECT_EQ(l.error.file, "online.json") << c.what;
        EXPECT_EQ(l.error.field, c.field) << c.what << ": " << l.error.text();
        EXPECT_EQ(l.error.message, c.message) << c.what;
    }
    // This text breaks off inside a list, so no json value can hold it and it skips the helper
    // above. Only the start of the error is compared, leaving the parser's own wording open.
    OnlineArenaLoad bad = OnlineArenaFile::parse("{ \"routes\": [", "online.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error.text().rfind("online.json: ", 0), 0u) << bad.error.text();
    OnlineArenaLoad missing = OnlineArenaFile::load("/nonexistent/online.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error.text(),
              "online.json: cannot be read (/nonexistent/online.json: no such file)");
}

// Each limit at its edge: the last value accepted beside the first refused. An accepted edge
// may still be refused for another field (a 40 m floor has no room for the shipped starts);
// it is never refused for its own.
TEST(OnlineArenaFileTest, EachLimitAcceptsItsLastValueAndRefusesTheNext) {
    engine::Log::setStderr(false);
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* field;
        // True means the edit must be refused under the field above. False means only that this
        // field must not be the one blamed.
        bool refused;
    } cases[] = {
        {"opponent speed 1", [](json& d) { d["Aispeed"] = 1; }, "Aispeed", false},
        {"opponent speed 0", [](json& d) { d["Aispeed"] = 0; }, "Aispeed", true},
        {"opponent speed 300", [](json& d) { d["Aispeed"] = 300; }, "Aispeed", false},
        {"opponent speed 301", [](json& d) { d["Aispeed"] = 301; }, "Aispeed", true},
        {"pass radius 1", [](json& d) { d["nextwaypoinypassRadius"] = 1; },
         "nextwaypoinypassRadius", false},
        {"pass radius 0", [](json& d) { d["nextwaypoinypassRadius"] = 0; },
         "nextwaypoinypassRadius", true},
        {"pass radius 50", [](json& d) { d["nextwaypoinypassRadius"] = 50; },
         "nextwaypoinypassRadius", false},
        {"pass radius 51", [](json& d) { d["nextwaypoinypassRadius"] = 51; },
         "nextwaypoinypassRadius", true},
        {"a 40 m floor",
         [](json& d) {
             // With walls now at 20, the shipped start at -36 falls outside, so a refusal naming
             // another field is expected here.
             d["size"] = {40, 150};
         },
         "size", false},
        {"a 39.9 m floor",
         [](json& d) {
             d["size"] = {39.9, 150};
         },
         "size", true},
        {"a floor 39.9 m deep",
         [](json& d) {
             d["size"] = {150, 39.9};
         },
         "size", true},
        {"a timer of 0.1 s", [](json& d) { d["LevelTimer"] = 0.1; }, "LevelTimer", false},
        {"a timer of 0", [](json& d) { d["LevelTimer"] = 0; }, "LevelTimer", true},
        {"a start 2.1 m from the wall",
         [](json& d) {
             d["spawnPoints"][2] = {72.9, 0, 0};
         },
         "spawnPoints[2]", false},
        {"a start 2 m from the wall",
         [](json& d) {
             // The wall is at 75, so 73 leaves exactly 2 m and is refused, while 72.9 leaves 2.1 m
             // and passes. The gap must be more than 2 m.
             d["spawnPoints"][2] = {73, 0, 0};
         },
         "spawnPoints[2]", true},
        {"a start 2 m from the far wall",
         [](json& d) {
             // Covers the negative side and the second coordinate, so a check of one axis or one
             // sign alone would not pass.
             d["spawnPoints"][2] = {0, -73, 0};
         },
         "spawnPoints[2]", true},
        {"a route point 2.1 m from the wall",
         [](json& d) {
             d["routes"][2][4] = {0, 72.9};
         },
         "routes[2][4]", false},
        {"a route point 2 m from the wall",
         [](json& d) {
             d["routes"][2][4] = {-73, 0};
         },
         "routes[2][4]", true},
        {"a route of 2 points",
         [](json& d) {
             d["routes"][1] = {{0, 0}, {10, 10}};
         },
         "routes[1]", false},
        {"one health place",
         [](json& d) {
             d["healthSpawnPoints"] = {{0, 0}};
         },
         "healthSpawnPoints", false},
        {"seven starts",
         [](json& d) {
             // The new start is at the centre, so only the count is wrong. Five are refused in the
             // test above, which makes six exact.
             d["spawnPoints"].push_back({0, 0, 0});
         },
         "spawnPoints", true},
        {"six routes", [](json& d) { d["routes"].push_back(d["routes"][0]); }, "routes", true},
        {"a zone as wide as the floor",
         [](json& d) {
             // Equal to the floor is still accepted, unlike the starts, which must keep a margin
             // from the walls.
             d["safeZone"] = {150, 8, 150};
         },
         "safeZone", false},
        {"a zone 0.1 m wider than the floor",
         [](json& d) {
             d["safeZone"] = {150.1, 8, 130};
         },
         "safeZone", true},
        {"a zone 0.1 m deeper than the floor",
         [](json& d) {
             d["safeZone"] = {130, 8, 150.1};
         },
         "safeZone", true},
        {"a zone 0.1 m high",
         [](json& d) {
             d["safeZone"] = {130, 0.1, 130};
         },
         "safeZone", false},
        {"a zone of no height",
         [](json& d) {
             d["safeZone"] = {130, 0, 130};
         },
         "safeZone", true},
        {"a zone of no width",
         [](json& d) {
             d["safeZone"] = {0, 8, 130};
         },
         "safeZone", true},
    };
    const json good = shipped();
    for (const Case& c : cases) {
        json doc = good;
        c.edit(doc);
        OnlineArenaLoad l = parse(doc);
        if (c.refused) {
            ASSERT_FALSE(l.ok()) << c.what;
            EXPECT_EQ(l.error.field, c.field) << c.what << ": " << l.error.text();
        } else if (!l.ok()) {
            // An accepted edge passes either by loading or by being refused for a different field,
            // so this fails only when the edge value itself is blamed.
            EXPECT_NE(l.error.field, c.field) << c.what << ": " << l.error.text();
        }
    }
}

// An opponent's route of half a million points was read and driven: the arena's lists stop
// where every level file's do.
TEST(OnlineArenaFileTest, EveryListStopsAtTheLimitEveryLevelFileHas) {
    // Each row gives the list's JSON pointer, its name in errors and the most entries it may hold.
    // Starts and routes are left out because their counts are fixed at 6 and 5.
    level_limits::expectListLimits(
        shipped(),
        {
            {"/routes/0", "routes[0]", 5000},
            {"/healthSpawnPoints", "healthSpawnPoints", 5000},
            {"/ramps", "ramps", 500},
            {"/barrels", "barrels", 2000},
        },
        [](const std::string& text) { return OnlineArenaFile::parse(text, "online.json"); });
}

}  // namespace
