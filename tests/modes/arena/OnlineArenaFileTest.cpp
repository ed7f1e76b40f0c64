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

json shipped() {
    std::ifstream in(OnlineArenaFile::defaultPath());
    return json::parse(in);
}

OnlineArenaLoad parse(const json& doc) {
    return OnlineArenaFile::parse(doc.dump(), "online.json");
}

TEST(OnlineArenaFileTest, TheShippedArenaReadsWithACarForEveryStartAndARouteForEveryOpponent) {
    OnlineArenaLoad l = OnlineArenaFile::load(OnlineArenaFile::defaultPath());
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
    ASSERT_EQ(a.routes.size(), 5u);
    EXPECT_EQ(a.routes[3].size(), 9u);
    EXPECT_EQ(a.healthSpawnPoints.size(), 6u);
    EXPECT_EQ(a.ramps.size(), 3u);
    EXPECT_EQ(a.barrels.size(), 4u);
}

TEST(OnlineArenaFileTest, AWrongFileIsRefusedNamingTheFileAndTheField) {
    engine::Log::setStderr(false);
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* field;
        const char* message;
    } cases[] = {
        {"five starts", [](json& d) { d["spawnPoints"].erase(5); }, "spawnPoints",
         "must hold 6 starts: the player's, then five opponents'"},
        {"a start outside the walls",
         [](json& d) {
             d["spawnPoints"][2] = {80, 0, 0};
         },
         "spawnPoints[2]", "lies outside the walls"},
        {"four routes", [](json& d) { d["routes"].erase(0); }, "routes",
         "must hold 5 routes, one per opponent"},
        {"a route of one point",
         [](json& d) {
             d["routes"][1] = {{0, 0}};
         },
         "routes[1]", "needs 2 points or more"},
        {"a route point outside the walls",
         [](json& d) {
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
    OnlineArenaLoad bad = OnlineArenaFile::parse("{ \"routes\": [", "online.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error.text().rfind("online.json: ", 0), 0u) << bad.error.text();
    OnlineArenaLoad missing = OnlineArenaFile::load("/nonexistent/online.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error.text(),
              "online.json: cannot be read (/nonexistent/online.json: no such file)");
}

// An opponent's route of half a million points was read and driven: the arena's lists stop
// where every level file's do.
TEST(OnlineArenaFileTest, EveryListStopsAtTheLimitEveryLevelFileHas) {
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
