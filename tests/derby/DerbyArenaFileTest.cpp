// The shipped arena files, and how a wrong one is refused with its file and field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "modes/derby/DerbyArenaFile.h"
#include "platform/engine/Log.h"

// Loads derby arenas through DerbyArenaFile, first the data folder through loadAll, then single
// texts through parse. The second test takes arena 1 as a good base, breaks one value per case and
// compares the field path the loader reports. Both tests read real files below RAVELOCK_TEST_DIR,
// so a change to that data can fail them without any change in code.
TEST(DerbyArenaFile, EveryShippedArenaLoadsWithThreeToFiveOpponents) {
    engine::Log::setStderr(false);
    DerbyArenaSet set =
        DerbyArenaFile::loadAll(std::string(RAVELOCK_TEST_DIR) + "/../data/levels/derby");
    ASSERT_TRUE(set.ok()) << set.errors.front().text();
    // Slots are indexed by arena number, so ten arenas need eleven; slot 0 is not examined here.
    ASSERT_EQ(set.levels.size(), 11u);
    size_t before = 0;
    for (int n = 1; n <= 10; ++n) {
        const auto& a = set.levels[static_cast<size_t>(n)];
        ASSERT_TRUE(a.has_value()) << n;
        EXPECT_GE(a->opponents.size(), 3u);
        EXPECT_LE(a->opponents.size(), 5u);
        // Equal counts pass, and the starting value of 0 lets arena 1 through.
        EXPECT_GE(a->opponents.size(), before) << "later arenas never have fewer opponents";
        before = a->opponents.size();
        EXPECT_FALSE(a->health.empty());
    }
}

TEST(DerbyArenaFile, AWrongFileIsRefusedWithItsField) {
    // The edits lean on what arena 1 holds: erasing one opponent leaves two only while it ships
    // with three.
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
             // The outer braces are the list and the inner ones a single point, giving [[0,0,0]].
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
        // A fresh copy per case, so edits never add up and the reported field belongs to this edit
        // alone.
        nlohmann::json j = good;
        c.edit(j);
        DerbyArenaLoad l = DerbyArenaFile::parse(j.dump(), "arena_01.json");
        EXPECT_FALSE(l.ok()) << c.what;
        EXPECT_EQ(l.error.field, c.field) << c.what << ": " << l.error.text();
        EXPECT_EQ(l.error.file, "arena_01.json");
    }
    // A number no double holds is refused with its field, not thrown out of the loader.
    std::string huge = good.dump();
    // dump() writes no spaces, so key, colon and value can be found as one run of text. If they
    // were not found, replace would throw on npos.
    std::string timer = "\"LevelTimer\":" + good["LevelTimer"].dump();
    // Edited as text because a double ends near 1.8e308: a json value could not carry 1e400 into
    // dump().
    huge.replace(huge.find(timer), timer.size(), "\"LevelTimer\":1e400");
    DerbyArenaLoad out = DerbyArenaFile::parse(huge, "arena_01.json");
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.error.field, "LevelTimer") << out.error.text();
    EXPECT_NE(out.error.message.find("out of range"), std::string::npos);
    // Text that is not JSON has no field to point at, so just the file name is checked.
    DerbyArenaLoad bad = DerbyArenaFile::parse("{ not json", "arena_02.json");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.text().find("arena_02.json"), std::string::npos);
    // The unedited base must pass, which shows that the refusals above come from the edits and not
    // from the dump and parse round trip.
    EXPECT_TRUE(DerbyArenaFile::parse(good.dump(), "arena_01.json").ok());
}
