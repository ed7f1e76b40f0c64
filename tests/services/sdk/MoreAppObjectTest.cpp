// Reading the service's more-apps data.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "services/sdk/MoreAppObject.h"

namespace {

// The first entry carries all five members and a numeric "extra" that must not disturb them; the
// second carries a name alone.
TEST(MoreAppObject, ReadsEveryMemberInOrder) {
    auto list = MoreAppObject::parseList(R"([
        {"icon": "https://x/i1.png", "name": "Stunt City", "id": "11",
         "package_name": "com.a.stunt", "url": "market://details?id=com.a.stunt", "extra": 5},
        {"name": "Derby"}
    ])");
    // An ASSERT, because the lines below index entries 0 and 1 and would read past a shorter list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].icon, "https://x/i1.png");
    EXPECT_EQ(list[0].name, "Stunt City");
    EXPECT_EQ(list[0].id, "11");
    EXPECT_EQ(list[0].package_name, "com.a.stunt");
    EXPECT_EQ(list[0].url, "market://details?id=com.a.stunt");
    // Missing members read as empty strings.
    EXPECT_EQ(list[1].name, "Derby");
    EXPECT_EQ(list[1].icon, "");
    EXPECT_EQ(list[1].id, "");
    EXPECT_EQ(list[1].package_name, "");
    EXPECT_EQ(list[1].url, "");
}

TEST(MoreAppObject, EmptyArrayGivesEmptyList) {
    EXPECT_TRUE(MoreAppObject::parseList("[]").empty());
}

TEST(MoreAppObject, BadDataIsLoggedAndSkipped) {
    struct Case {
        const char* json;
        size_t count;
        const char* logged;
    };
    // Unparsable text or an object at the root gives no entries. Inside an array a bare number is
    // dropped, but an object with a wrongly typed member is still kept.
    const Case cases[] = {
        {"", 0, "not valid JSON"},
        {"[{\"name\": ", 0, "not valid JSON"},
        {"{\"name\": \"x\"}", 0, "expected an array"},
        {"[1, {\"name\": \"ok\"}]", 1, "element 0 is not an object"},
        {"[{\"name\": 7, \"url\": \"u\"}]", 1, "member \"name\" is not a string"},
    };
    for (const auto& c : cases) {
        // One capture per case, so a message from an earlier case cannot satisfy a later one.
        engine::LogCapture log;
        auto list = MoreAppObject::parseList(c.json);
        EXPECT_EQ(list.size(), c.count) << c.json;
        EXPECT_TRUE(log.contains(c.logged)) << c.json;
    }
}

// A list of a million bad entries (the service's data is not ours) is told in a few lines: the
// first faults each, then their count, and the good entries among them are kept.
TEST(MoreAppObject, ManyBadEntriesAreToldByTheFirstFewAndACount) {
    std::string json = "[";
    // Index 3 is the one good entry among 999999 bare numbers; the object closing the array is
    // kept too, but its numeric name is a fault.
    for (int i = 0; i < 1000000; ++i) json += i == 3 ? "{\"name\": \"ok\"}," : "1,";
    json += "{\"name\": 7}]";
    engine::LogCapture log;
    auto list = MoreAppObject::parseList(json);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "ok");
    EXPECT_EQ(log.lines().size(), MoreAppObject::kLoggedFaults + 1);
    EXPECT_TRUE(log.contains("element 0 is not an object"));
    // Entry 3 is good, so the five listed faults are elements 0, 1, 2, 4 and 5, and 1000000 - 5 =
    // 999995 go unlisted.
    EXPECT_TRUE(log.contains("element 5 is not an object"));
    EXPECT_FALSE(log.contains("element 6 "));
    EXPECT_TRUE(log.contains("1000000 faults in all (999995 not listed); 2 of 1000001 games kept"));
}

}  // namespace
