// The shipped arena files, and how a wrong one is refused with its file and field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/LevelListLimits.h"
#include "common/TempDir.h"
#include "modes/derby/DerbyArenaFile.h"
#include "platform/engine/Log.h"

// Slots are indexed by arena number, so ten arenas give eleven entries and slot 0 is not looked
// at. Opponent counts are compared with the previous arena's as the loop goes, so a run such as 3,
// 3, 4 passes and 4, 3 fails.
TEST(DerbyArenaFile, EveryShippedArenaLoadsWithThreeToFiveOpponents) {
    engine::Log::setStderr(false);
    DerbyArenaSet set =
        DerbyArenaFile::loadAll(std::string(RAVELOCK_TEST_DIR) + "/../data/levels/derby");
    // The streamed message is only evaluated when the assertion fails, so errors.front() is not
    // reached on an empty list.
    ASSERT_TRUE(set.ok()) << set.errors.front().text();
    ASSERT_EQ(set.levels.size(), 11u);
    // Starting at 0 lets the first arena pass the comparison with a predecessor.
    size_t before = 0;
    for (int n = 1; n <= 10; ++n) {
        const auto& a = set.levels[static_cast<size_t>(n)];
        ASSERT_TRUE(a.has_value()) << n;
        EXPECT_GE(a->opponents.size(), 3u);
        EXPECT_LE(a->opponents.size(), 5u);
        EXPECT_GE(a->opponents.size(), before) << "later arenas never have fewer opponents";
        before = a->opponents.size();
        EXPECT_FALSE(a->health.empty());
    }
}

// Each case makes one edit to a valid arena 1 and names the exact field the loader must blame.
// Where a count exceeds its list, the list is blamed and not the count: 20 coins are reported at
// coins.markers. Indices in field names are zero-based, so opponents[2].route[3] is the third
// opponent's fourth point.
TEST(DerbyArenaFile, AWrongFileIsRefusedWithItsField) {
    std::ifstream in(std::string(RAVELOCK_TEST_DIR) + "/../data/levels/derby/arena_01.json");
    nlohmann::json good = nlohmann::json::parse(in);
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* field;
    } cases[] = {
        {"no timer", [](nlohmann::json& j) { j["LevelTimer"] = -5; }, "LevelTimer"},
        {"two opponents", [](nlohmann::json& j) { j["opponents"].erase(0); }, "opponents"},
        {"a car past the catalogue", [](nlohmann::json& j) { j["opponents"][1]["car"] = 40; },
         "opponents[1].car"},
        {"a route point off the floor",
         [](nlohmann::json& j) {
             j["opponents"][2]["route"][3] = {500, 0, 0};
         },
         "opponents[2].route[3]"},
        {"one route point",
         [](nlohmann::json& j) {
             j["opponents"][0]["route"] = {{0, 0, 0}};
         },
         "opponents[0].route"},
        {"no health spawn", [](nlohmann::json& j) { j["health"] = nlohmann::json::array(); },
         "health"},
        {"more coins than markers", [](nlohmann::json& j) { j["coins"]["count"] = 20; },
         "coins.markers"},
        {"more rocket pickups than places",
         [](nlohmann::json& j) { j["rocketPickups"] = static_cast<int>(j["rockets"].size()) + 1; },
         "rockets"},
        {"no rocket pickup", [](nlohmann::json& j) { j["rocketPickups"] = 0; }, "rocketPickups"},
        {"a fall-out above the floor", [](nlohmann::json& j) { j["fallOutY"] = 0; }, "fallOutY"},
        {"a tilted floor",
         [](nlohmann::json& j) {
             // Three well-formed numbers, so the tilt itself has to be refused and not the shape
             // of the value.
             j["floors"][0]["rotation"] = {5, 0, 0};
         },
         "floors[0].rotation"},
        {"a bad colour", [](nlohmann::json& j) { j["palette"]["wall"] = "red"; }, "palette.wall"},
        {"a player in the air",
         [](nlohmann::json& j) {
             j["player"]["position"] = {900, 0, 0};
         },
         "player.position"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the edits from piling up; otherwise the first mistake
        // could hide the later ones.
        nlohmann::json j = good;
        c.edit(j);
        DerbyArenaLoad l = DerbyArenaFile::parse(j.dump(), "arena_01.json");
        EXPECT_FALSE(l.ok()) << c.what;
        EXPECT_EQ(l.error.field, c.field) << c.what << ": " << l.error.text();
        EXPECT_EQ(l.error.file, "arena_01.json");
    }
    // A number no double holds is refused with its field, not thrown out of the loader.
    std::string huge = good.dump();
    // The number is swapped in the text because a parsed value cannot hold it: 1e400 is beyond the
    // largest double, about 1.8e308. dump() without an indent writes no spaces, so this key and
    // value match the text exactly.
    std::string timer = "\"LevelTimer\":" + good["LevelTimer"].dump();
    huge.replace(huge.find(timer), timer.size(), "\"LevelTimer\":1e400");
    DerbyArenaLoad out = DerbyArenaFile::parse(huge, "arena_01.json");
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.error.field, "LevelTimer") << out.error.text();
    EXPECT_NE(out.error.message.find("out of range"), std::string::npos);
    // Text that is not JSON has no field to blame, but the error must still name its file.
    DerbyArenaLoad bad = DerbyArenaFile::parse("{ not json", "arena_02.json");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.text().find("arena_02.json"), std::string::npos);
    // The unedited data still loads under the same name, so the refusals above come from the
    // edits.
    EXPECT_TRUE(DerbyArenaFile::parse(good.dump(), "arena_01.json").ok());
}

// The fall-out height at the edge of its margin: arena 1's floor is 1 m thick with its top at 0,
// so its lowest face is at -1 m and the fall-out must lie more than 1 m below that.
TEST(DerbyArenaFile, TheFallOutHeightMustClearTheLowestFloorByItsMargin) {
    std::ifstream in(std::string(RAVELOCK_TEST_DIR) + "/../data/levels/derby/arena_01.json");
    nlohmann::json good = nlohmann::json::parse(in);
    // These three checks pin the geometry the cases rely on: one floor centred at -0.5 with height
    // 1 has its lowest face at -0.5 - 0.5 = -1. If the shipped arena changes, the test stops here
    // instead of failing on misleading heights.
    ASSERT_EQ(good["floors"].size(), 1u);
    ASSERT_FLOAT_EQ(good["floors"][0]["center"][1].get<float>(), -0.5f);
    ASSERT_FLOAT_EQ(good["floors"][0]["size"][1].get<float>(), 1.0f);
    // The limit itself is refused: -2.0 lies exactly 1 m below the face at -1, -2.01 clears it by
    // 1.01 m and -1.99 by only 0.99 m.
    struct Case {
        double fallOutY;
        bool refused;
    } cases[] = {{-2.01, false}, {-2.0, true}, {-1.99, true}, {-1.0, true}, {-40, false}};
    for (const Case& c : cases) {
        nlohmann::json j = good;
        j["fallOutY"] = c.fallOutY;
        DerbyArenaLoad l = DerbyArenaFile::parse(j.dump(), "arena_01.json");
        EXPECT_EQ(l.ok(), !c.refused) << c.fallOutY << ": " << l.error.text();
        if (c.refused) {
            EXPECT_EQ(l.error.field, "fallOutY") << c.fallOutY;
        }
    }
}

// The arena's lists stop where every level file's do: a route of half a million points was read
// and handed to the computer drivers.
TEST(DerbyArenaFile, EveryListStopsAtTheLimitEveryLevelFileHas) {
    engine::Log::setStderr(false);
    std::ifstream in(std::string(RAVELOCK_TEST_DIR) + "/../data/levels/derby/arena_08.json");
    nlohmann::json good = nlohmann::json::parse(in);
    // The arena must load before its lists are changed, or a refusal would say nothing about the
    // limits.
    ASSERT_TRUE(DerbyArenaFile::parse(good.dump(), "arena_08.json").ok());
    // Each row gives the JSON pointer to a list, the field name as errors spell it, and the limit
    // for that list. The lambda passes every text through the same parser as the other tests.
    level_limits::expectListLimits(
        good,
        {
            {"/floors", "floors", 500},
            {"/walls", "walls", 500},
            {"/ramps", "ramps", 500},
            {"/hazards", "hazards", 2000},
            {"/opponents/0/route", "opponents[0].route", 5000},
            {"/health", "health", 5000},
            {"/coins/markers", "coins.markers", 1000},
            {"/rockets", "rockets", 5000},
        },
        [](const std::string& text) { return DerbyArenaFile::parse(text, "arena_08.json"); });
}

// Numbers below ten are padded to two digits. The second half writes arena 2's data under both
// names, so only arena_01.json disagrees with its levelNumber; its slot stays empty while arena 2
// still loads.
TEST(DerbyArenaFile, ArenaFilesAreNamedByTheirNumber) {
    EXPECT_EQ(DerbyArenaFile::fileNameOf(7), "arena_07.json");
    EXPECT_EQ(DerbyArenaFile::fileNameOf(10), "arena_10.json");
    // A file whose number is not its name's is refused by name, as in every mode.
    testutil::TempDir dir("derby-arenas");
    std::ifstream in(DerbyArenaFile::defaultDir() + "/arena_02.json");
    nlohmann::json two = nlohmann::json::parse(in);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before loadAll reads it.
    std::ofstream(dir / "arena_01.json") << two.dump();
    std::ofstream(dir / "arena_02.json") << two.dump();
    DerbyArenaSet set = DerbyArenaFile::loadAll(dir.path().string(), 2);
    // Loading up to arena 2 gives slots 0 to 2, even though one file is refused.
    ASSERT_EQ(set.levels.size(), 3u);
    EXPECT_FALSE(set.levels[1].has_value());
    ASSERT_TRUE(set.levels[2].has_value());
    EXPECT_EQ(set.levels[2]->file, "arena_02.json");
    ASSERT_EQ(set.errors.size(), 1u);
    EXPECT_EQ(set.errors[0].text(), "arena_01.json: levelNumber: 2 does not match the file name");
}
