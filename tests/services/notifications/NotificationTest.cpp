// Reminder notifications: the stored id list in its exact form, the series each start adds,
// cancelling, the launch tag, and a damaged record.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "platform/engine/Log.h"
#include "services/notifications/DesktopNotificationClient.h"
#include "services/notifications/MyNotification.h"
#include "services/notifications/NotificationData.h"

namespace {

// What the client was asked to do, kept outside the client because MyNotification takes ownership
// of that. started and ids grow together, so index i in both is the same reminder; calls also
// holds clears, cancels and starts that failed.
struct Recorded {
    std::vector<std::string> calls;
    std::vector<DesktopNotificationClient::Scheduled> started;
    std::vector<std::int32_t> ids;
    bool failStart = false;
};

class RecordingClient : public NotificationClient {
  public:
    explicit RecordingClient(Recorded& r) : r_(r) {}
    void clearAllNotification() override { r_.calls.push_back("clear"); }
    void start(bool special, std::int32_t id, const std::string& title, const std::string& des,
               std::int32_t constant, std::int32_t timeDelay, const std::string& tag) override {
        // The call is noted before the throw, so a failed start appears in calls but leaves
        // nothing in started or ids.
        r_.calls.push_back(std::string(special ? "startSpecial" : "start") + " constant " +
                           std::to_string(constant));
        if (r_.failStart) throw std::runtime_error("no plug-in");
        r_.started.push_back({title, des, tag, timeDelay, special});
        r_.ids.push_back(id);
    }
    void CancelScheduledNotification(std::int32_t id) override {
        r_.calls.push_back("cancel " + std::to_string(id));
    }
    // exchange hands out the tag and leaves launch empty, so a second read finds none.
    std::string takeLaunchCallback() override { return std::exchange(launch, {}); }
    std::string launch;

  private:
    // Borrowed, not owned: the Recorded must outlive the client.
    Recorded& r_;
};

class NotificationTest : public GameFixture {
  protected:
    Recorded rec;
    RecordingClient* client = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        auto c = std::make_unique<RecordingClient>(rec);
        client = c.get();
        MyNotification::setClient(std::move(c));
    }
    void TearDown() override {
        // Drops the client while rec, which it writes to, still exists.
        MyNotification::setClient(nullptr);
        GameFixture::TearDown();
    }
    // Goes through GetInstance at each call and returns a copy, so a test sees what the store
    // holds now and not an earlier list.
    std::vector<std::int32_t> stored() { return NotificationData::GetInstance().notificationID; }
};

TEST_F(NotificationTest, StoredRecordsReadAsTheirListAndADamagedOneIsReplacedWithOneLogLine) {
    // One bad member costs the whole list: [1,"2"] reads as empty, not as {1}. 2147483648 is one
    // more than a signed 32-bit id can hold, and 18446744073709551615 is 2^64 - 1, too large even
    // for a signed 64-bit number. An absent record is not damage: it gives an empty list and no
    // error.
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // nullopt: the key is absent
        std::vector<std::int32_t> ids;
        int errors;
    } cases[] = {
        {"absent", std::nullopt, {}, 0},
        {"empty string", "", {}, 0},
        {"empty list", R"({"notificationID":[]})", {}, 0},
        {"two ids", R"({"notificationID":[5,2147483646]})", {5, 2147483646}, 0},
        {"negative id", R"({"notificationID":[-3]})", {-3}, 0},
        {"other members ignored", R"({"notificationID":[1],"x":2})", {1}, 0},
        {"not JSON", "{notificationID:", {}, 1},
        {"an array", "[1,2]", {}, 1},
        {"member missing", R"({"ids":[1]})", {}, 1},
        {"member not a list", R"({"notificationID":7})", {}, 1},
        {"an id as text", R"({"notificationID":[1,"2"]})", {}, 1},
        {"an id too large", R"({"notificationID":[2147483648]})", {}, 1},
        {"an id past the signed 64-bit range",
         R"({"notificationID":[18446744073709551615]})",
         {},
         1},
        {"a fraction", R"({"notificationID":[1.5]})", {}, 1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh store; otherwise the record that SendPush writes after a damaged
        // case would still be there for the next one.
        engine::SettingsStore::setGlobal(nullptr);
        if (c.stored) store().setString(NotificationData::kKey, *c.stored);
        engine::LogCapture log;
        // The errors are counted after this single read and before SendPush, so they belong to the
        // read alone.
        EXPECT_EQ(stored(), c.ids) << c.what;
        int errors = 0;
        for (auto& l : log.lines()) errors += l.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, c.errors) << c.what;
        if (c.errors) {
            EXPECT_TRUE(log.contains("\"notification_data\"")) << c.what;
            // Scheduling goes on from an empty list, and writes a sound record back.
            MyNotification::SendPush("t", "d", 5, false, "x");
            EXPECT_EQ(stored().size(), 1u) << c.what;
        }
    }
}

TEST_F(NotificationTest, TheStoredFormIsTheExactJson) {
    NotificationData d;
    EXPECT_EQ(d.ToJson(), R"({"notificationID":[]})");
    d.notificationID = {12, -1, 2147483646};
    d.SaveInstance();
    // The key is written out instead of using kKey, so saving under another name fails here; the
    // ids keep their order and sign.
    EXPECT_EQ(store().getString("notification_data", ""),
              R"({"notificationID":[12,-1,2147483646]})");
}

TEST_F(NotificationTest, EachStartSchedulesTheSeventeenRemindersAndKeepsEveryId) {
    MyNotification::ScheduleReminders("Ravelock");
    ASSERT_EQ(rec.calls.size(), 18u);
    EXPECT_EQ(rec.calls[0], "clear");
    for (size_t i = 1; i < rec.calls.size(); ++i)
        EXPECT_EQ(rec.calls[i], "startSpecial constant 1");

    // Delays are in seconds. day1 to day7 are whole days (day3 is 3 x 86400 = 259200), while day11
    // to day71 come five hours after days one to seven: day21 is 2 x 86400 + 18000 = 190800. Texts
    // are compared exactly, down to the space that ends day3 but not day10.
    struct Expect {
        const char* tag;
        int delay;
        const char* text;
    } expected[] = {
        {"day1", 86400, "Thank you for download my game. Do you want to play game now?"},
        {"day2", 172800, "Start game to get reward now !"},
        {"day3", 259200, "Hey! It's time for relax. "},
        {"day4", 345600, "Now you can get back to finish mission."},
        {"day5", 432000, "Go get your daily reward !"},
        {"day6", 518400, "Ready to return for an adventure ?"},
        {"day7", 604800, "Don't forget to relax your mind"},
        {"day11", 104400, "Open game to get daily reward!"},
        {"day21", 190800, "Open game to get daily reward!"},
        {"day31", 277200, "Open game to get daily reward!"},
        {"day41", 363600, "Open game to get daily reward!"},
        {"day51", 450000, "Open game to get daily reward!"},
        {"day61", 536400, "Open game to get daily reward!"},
        {"day71", 622800, "Open game to get daily reward!"},
        {"day10", 864000, "Hey! It's time for relax."},
        {"day15", 1295000, "Thank you for download my game.Do you want to play game now?"},
        {"day30", 2605000, "Open game to racing now !"},
    };
    ASSERT_EQ(rec.started.size(), 17u);
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(rec.started[i].callBack, expected[i].tag) << i;
        EXPECT_EQ(rec.started[i].timeDelay, expected[i].delay) << i;
        EXPECT_EQ(rec.started[i].des, expected[i].text) << i;
        EXPECT_EQ(rec.started[i].title, "Ravelock") << i;
        EXPECT_GE(rec.ids[i], 0);
    }
    EXPECT_EQ(stored(), rec.ids) << "saved in the order scheduled";

    // The clear at the start of a series leaves the stored list alone, so the ids add up: 17 + 17
    // = 34.
    MyNotification::ScheduleReminders("Ravelock");
    EXPECT_EQ(stored().size(), 34u) << "a second start adds seventeen more";
}

TEST_F(NotificationTest, CancellingCancelsEverySavedIdInOrderThenEmptiesTheList) {
    // 7, 3, 9 is unsorted, so cancelling in numeric order would fail the check below.
    store().setString("notification_data", R"({"notificationID":[7,3,9]})");
    MyNotification::CancelAllScheduleNotification();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"cancel 7", "cancel 3", "cancel 9"}));
    EXPECT_EQ(store().getString("notification_data", ""), R"({"notificationID":[]})");

    rec.calls.clear();
    engine::SettingsStore::setGlobal(nullptr);
    // With no record there is nothing to cancel, yet the empty list is still written to the store.
    MyNotification::CancelAllScheduleNotification();
    EXPECT_TRUE(rec.calls.empty()) << "nothing saved: no plug-in call";
    EXPECT_EQ(store().getString("notification_data", ""), R"({"notificationID":[]})");
}

TEST_F(NotificationTest, AnIdSavedBeforeAFailedPluginCallStaysAndTheErrorReachesTheCaller) {
    rec.failStart = true;
    // SendPush saves the id before it calls the client, so a start that throws still leaves its id
    // in the list, where a later cancel will find it.
    EXPECT_THROW(MyNotification::SendPush("This is tittle", "Day la mo ta cua noti", 5, false,
                                          "normal noti"),
                 std::runtime_error);
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(rec.calls.back(), "start constant 1");
}

TEST_F(NotificationTest, TheLaunchTagIsReadOnce) {
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "");
    client->launch = "day5";
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "day5");
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "");
}

TEST_F(NotificationTest, TheDesktopClientLogsOnePlainLinePerReminderAndKeepsTheIds) {
    auto d = std::make_unique<DesktopNotificationClient>();
    DesktopNotificationClient* desk = d.get();
    MyNotification::setClient(std::move(d));
    engine::LogCapture log;
    MyNotification::ScheduleReminders("Ravelock");
    int lines = 0;
    for (auto& l : log.lines()) lines += l.message.rfind("reminder ", 0) == 0;
    EXPECT_EQ(lines, 17);
    auto ids = stored();
    // Seventeen entries, each found by a stored id, mean that the ids of one series all differ: a
    // repeated id would share an entry.
    ASSERT_EQ(desk->scheduled().size(), 17u);
    for (std::int32_t id : ids) EXPECT_TRUE(desk->scheduled().count(id));
    // Ids are stored in scheduling order, so the last one belongs to day30.
    const auto& last = desk->scheduled().at(ids.back());
    EXPECT_EQ(last.callBack, "day30");
    EXPECT_TRUE(log.contains("in 2605000 s, tag \"day30\": Ravelock: Open game to racing now !"));
    // Cancelling works from the stored ids, so an empty schedule shows that the store and the
    // client held the same ones.
    MyNotification::CancelAllScheduleNotification();
    EXPECT_TRUE(desk->scheduled().empty());
    desk->setLaunchCallback("day1");
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "day1");
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "");
}

}  // namespace
