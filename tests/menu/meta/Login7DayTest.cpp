/*
 * Checks the seven-day login calendar by replaying menu starts at chosen moments against one
 * settings store. The calendar's state is three stored values: the current day, whether it was
 * claimed, and the last date played. menuStart() sets the clock, rebuilds the world, lets
 * CheckLogin7Day decide whether to open the popup, and runs a frame so that the popup fills itself
 * in; claim() then presses one of the two buttons. Because the store survives a restart, calling
 * menuStart() again acts as the same player's next visit, and tests that need another history
 * write the three values first.
 */
#include <optional>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "menu/meta/MetaPanels.h"

using engine::DateTime;

namespace {

// Serves as today in most tests; the stored text "2024-03-04T10:00:00" used below is therefore
// yesterday.
const DateTime kDay1{2024, 3, 5, 18, 20, 0};

// Goes through Unix seconds so that month ends roll over while the time of day stays: 30 days
// after kDay1 is 4 April at 18:20. The day count is widened to 64 bits before it is multiplied.
DateTime daysAfter(const DateTime& t, int days) {
    return DateTime::fromUnixSeconds(t.toUnixSeconds() + int64_t{days} * 86400);
}

class Login7DayTest : public MetaTest {
  protected:
    engine::GameObject* popup = nullptr;
    engine::GameObject* button7Day = nullptr;
    UILogin7Day* login = nullptr;
    bool opened = false;

    // One menu start on `now`: the popup and its button are built, the menu decides, one frame
    // runs (the popup sets itself up when it opens).
    void menuStart(const DateTime& now) {
        // The clock must be set before the check runs, since the date decides whether the calendar
        // moves on.
        device->setNow(now);
        restartApp();
        popup = menu::buildLogin7DayPanel(canvas);
        button7Day = menu::buildLogin7DayButton(canvas, popup, {560, 240});
        login = popup->getComponent<UILogin7Day>();
        // Runs before the frame, so the popup sets itself up from the day the check has already
        // stored.
        opened = UILogin7Day::CheckLogin7Day(popup, button7Day);
        frames(1);
    }
    void claim(bool withVideo) {
        // A failed ASSERT here leaves only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(click(popup, withVideo ? "Card/btnActiveClaimX2" : "Card/btnActiveClaim"));
        frames(1);  // the video's result comes back on the next frame
    }
    bool highlighted(int day) {
        return active(popup, ("Card/Day" + std::to_string(day) + "/Highlight").c_str());
    }
    bool claimedSign(int day) {
        return active(popup, ("Card/Day" + std::to_string(day) + "/Reward/Claimed").c_str());
    }
    int coins() { return store().getInt(GameManager::TotalPoint); }
};

TEST_F(Login7DayTest, FirstStartOpensDayOneWithBothClaims) {
    menuStart(kDay1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_COUNT), 1);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_CLAIMED, -1), 0);
    EXPECT_EQ(store().getString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY), "2024-03-05T18:20:00");
    EXPECT_EQ(login->countLogin, 1);
    EXPECT_TRUE(login->isReady);
    EXPECT_TRUE(active(popup, "Card/btnActiveClaim"));
    EXPECT_TRUE(active(popup, "Card/btnActiveClaimX2"));
    EXPECT_TRUE(highlighted(1));
    for (int d = 1; d <= 7; ++d) EXPECT_FALSE(claimedSign(d)) << d;
    EXPECT_TRUE(button7Day->activeSelf());
}

TEST_F(Login7DayTest, DayOnePaysSixThousandByVideoTwoThousandPlainAndOnlyOnce) {
    struct Case {
        bool video;
        int expected;
    };
    for (Case c : {Case{true, 6000}, Case{false, 2000}}) {
        SCOPED_TRACE(c.video ? "video" : "plain");
        // Each case needs an empty store; otherwise the video claim would leave day 1 taken and
        // the plain case could not claim it.
        engine::SettingsStore::setGlobal(nullptr);
        // The toast check below compares the whole list, so the first case's toast must not carry
        // over.
        device->clearRecord();
        menuStart(kDay1);
        std::vector<std::pair<int, glm::vec2>> paid;
        // With this hook set, the payment is read from its arguments and not from the stored
        // total.
        UILogin7Day::increaseTotalPoint = [&](int point, glm::vec2 pos) {
            paid.push_back({point, pos});
        };
        claim(c.video);
        ASSERT_EQ(paid.size(), 1u);
        // The video claim pays three times the plain 2000.
        EXPECT_EQ(paid[0].first, c.expected);
        // The coins fly from day 1's start point.
        EXPECT_EQ(paid[0].second,
                  glm::vec2(popup->findChild("Card/Day1/posCoin1")->transform().position()));
        EXPECT_FALSE(login->isReady);
        EXPECT_FALSE(active(popup, "Card/btnActiveClaim"));
        EXPECT_FALSE(active(popup, "Card/btnActiveClaimX2"));
        EXPECT_TRUE(claimedSign(1));
        EXPECT_FALSE(highlighted(1));
        EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_CLAIMED), 1);
        EXPECT_EQ(device->shownToasts(), std::vector<std::string>{"Successfully!"});

        // A second claim the same day, even called directly, pays nothing.
        login->ButtonClaim(1);
        login->ButtonClaimX2Ads();
        frames(1);
        EXPECT_EQ(paid.size(), 1u);
    }
}

TEST_F(Login7DayTest, WithoutTheGarageTheClaimStillStoresItsReward) {
    store().setInt(GameManager::TotalPoint, 150);
    menuStart(kDay1);
    claim(false);
    EXPECT_EQ(coins(), 2150);
}

TEST_F(Login7DayTest, AnUnfinishedVideoLeavesTheDayClaimable) {
    menuStart(kDay1);
    // All three outcomes run on the same popup. Each must leave the claim button usable, or the
    // next claim() could not click it, and none may pay or mark the day claimed.
    for (auto outcome : {engine::ScriptedOutcome::Skipped, engine::ScriptedOutcome::Failed,
                         engine::ScriptedOutcome::Unavailable}) {
        video->outcome = outcome;
        claim(true);
        EXPECT_TRUE(login->isReady);
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_CLAIMED), 0);
    }
    // Three failed attempts leave exactly one toast between them.
    EXPECT_EQ(device->shownToasts(), std::vector<std::string>{"No internet connection"});
    claim(false);
    EXPECT_EQ(coins(), 2000);
}

TEST_F(Login7DayTest, TheCalendarMovesOneDayPerVisitAfterAClaim) {
    menuStart(kDay1);
    claim(false);

    // Same date, later that evening: nothing waits.
    menuStart({2024, 3, 5, 23, 59, 59});
    // Nothing opens because day 1 is claimed and the date is the same, although more than five
    // hours have passed.
    EXPECT_FALSE(opened);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_COUNT), 1);

    // The next date shows day 2, with day 1 marked claimed.
    menuStart({2024, 3, 6, 0, 0, 1});
    // Dates count, not hours: 00:00:01 is less than six hours after the claim at 18:20, yet day 2
    // opens.
    EXPECT_TRUE(opened);
    EXPECT_EQ(login->countLogin, 2);
    EXPECT_TRUE(claimedSign(1));
    EXPECT_TRUE(highlighted(2));
    // An unclaimed day stays the current day, also on a later date.
    menuStart({2024, 3, 7, 9, 0, 0});
    EXPECT_EQ(login->countLogin, 2);
    claim(false);
    // Day 1 paid 2000 and day 2 pays 3000. The start on 7 March did not move the count, because
    // day 2 had not been claimed on the 6th.
    EXPECT_EQ(coins(), 2000 + 3000);

    // A week away after day 2 was claimed: day 3, not day 9.
    menuStart({2024, 3, 14, 9, 0, 0});
    EXPECT_TRUE(opened);
    EXPECT_EQ(login->countLogin, 3);
    EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_COUNT), 3);
}

TEST_F(Login7DayTest, CarDaysGiveCarsThreeAndSixWithoutAVideoClaim) {
    for (int day : {3, 7}) {
        SCOPED_TRACE(day);
        engine::SettingsStore::setGlobal(nullptr);
        // Sets up a player who claimed the day before yesterday's midnight passed: the count is
        // one short, claimed is 1 and the date is yesterday. The start then moves 2 to 3, or 6 to
        // 7.
        store().setInt(UILogin7Day::LOGIN7DAY_COUNT, day - 1);
        store().setInt(UILogin7Day::LOGIN7DAY_CLAIMED, 1);
        store().setString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, "2024-03-04T10:00:00");
        menuStart(kDay1);
        ASSERT_TRUE(opened);
        EXPECT_EQ(login->countLogin, day);
        EXPECT_TRUE(active(popup, "Card/btnActiveClaim"));
        EXPECT_FALSE(active(popup, "Card/btnActiveClaimX2"));
        for (int d = 1; d < day; ++d) EXPECT_TRUE(claimedSign(d)) << d;

        std::vector<int> cars;
        UILogin7Day::unlockCar = [&](int car) { cars.push_back(car); };
        claim(false);
        // The car number is not the day number: day 3 gives car 3, but day 7 gives car 6. No coins
        // go with it.
        EXPECT_EQ(cars, std::vector<int>{day == 3 ? 3 : 6});
        EXPECT_EQ(coins(), 0);
        EXPECT_TRUE(claimedSign(day));

        // Without the garage the car is still owned.
        engine::SettingsStore::setGlobal(nullptr);
        // This time the car day itself is stored, unclaimed and dated today, so the start must
        // offer it without moving the count. No unlockCar hook is set after this restart, so the
        // claim has to write the car's key itself.
        store().setInt(UILogin7Day::LOGIN7DAY_COUNT, day);
        store().setInt(UILogin7Day::LOGIN7DAY_CLAIMED, 0);
        store().setString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, kDay1.toIso());
        menuStart(kDay1);
        claim(false);
        EXPECT_EQ(store().getInt(day == 3 ? GameManager::Car3 : GameManager::Car6), 1);
    }
}

TEST_F(Login7DayTest, AfterDaySevenTheCalendarIsHiddenForGood) {
    store().setInt(UILogin7Day::LOGIN7DAY_COUNT, 7);
    store().setInt(UILogin7Day::LOGIN7DAY_CLAIMED, 1);
    store().setString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, "2024-03-04T10:00:00");
    // Day 7 was claimed yesterday; today's start finishes the calendar at once.
    menuStart(kDay1);
    EXPECT_FALSE(opened);
    // The end of the calendar is kept in the day count itself, as kFinished, so every later start
    // reads it from there.
    EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_COUNT), UILogin7Day::kFinished);
    EXPECT_FALSE(button7Day->activeSelf());
    EXPECT_FALSE(popup->activeSelf());
    // The store carries over between these starts, so the finished state must hold both after one
    // day and after a long gap.
    for (int later : {1, 30}) {
        menuStart(daysAfter(kDay1, later));
        EXPECT_FALSE(opened);
        EXPECT_FALSE(button7Day->activeSelf());
        EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_COUNT), UILogin7Day::kFinished);
    }
    // Opened anyway (a stale button), it offers nothing.
    UILogin7Day::ShowPopLogin7D(popup);
    frames(1);
    EXPECT_FALSE(login->isReady);
    EXPECT_FALSE(active(popup, "Card/btnActiveClaim"));
    // The direct call is refused too, even with day 1 as its argument.
    login->ButtonClaim(1);
    EXPECT_EQ(coins(), 0);
}

TEST_F(Login7DayTest, APopupThatStartsBeforeTheMenuCheckShowsTheNewDay) {
    // Day 1 was claimed yesterday. The popup opens from its button before the menu's check ran:
    // it must offer day 2, not day 1 again.
    store().setInt(UILogin7Day::LOGIN7DAY_COUNT, 1);
    store().setInt(UILogin7Day::LOGIN7DAY_CLAIMED, 1);
    store().setString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, "2024-03-04T10:00:00");
    device->setNow(kDay1);
    restartApp();
    popup = menu::buildLogin7DayPanel(canvas);
    login = popup->getComponent<UILogin7Day>();
    // CheckLogin7Day is left out on purpose, so the popup has to move the stored count from 1 to 2
    // itself when it sets up in the next frame.
    UILogin7Day::ShowPopLogin7D(popup);
    frames(1);
    EXPECT_EQ(login->countLogin, 2);
    claim(false);
    // 3000 is day 2's reward; 2000 would mean that day 1 had been paid again.
    EXPECT_EQ(coins(), 3000);
}

// Needs no fixture, since ParseLastDayPlay is static and works on the text alone.
TEST(Login7DayDates, LastDayPlayReadsIsoAndTheOldDeviceForms) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // With slashes the month comes first unless the first number cannot be a month; with dots or
    // dashes the day comes first, and a leading four-digit year is read as year, month, day. 12 AM
    // becomes hour 0 and 12 PM stays 12. Missing seconds count as 0 and a missing time as
    // midnight. Impossible dates and hours, an hour of 13 with PM, an unknown suffix and a date
    // without a year give nullopt instead of a nearby date.
    const std::vector<Case> cases = {
        {"2024-03-05T18:20:00", DateTime{2024, 3, 5, 18, 20, 0}},
        {"3/5/2024 6:20:00 PM", DateTime{2024, 3, 5, 18, 20, 0}},
        {"12/31/2023 12:05:09 AM", DateTime{2023, 12, 31, 0, 5, 9}},
        {"1/2/2024 12:00:00 pm", DateTime{2024, 1, 2, 12, 0, 0}},
        {"31/12/2023 23:59:59", DateTime{2023, 12, 31, 23, 59, 59}},  // day first: 31 is no month
        {"05.03.2024 18:20:00", DateTime{2024, 3, 5, 18, 20, 0}},
        {"5.3.2024 8:05", DateTime{2024, 3, 5, 8, 5, 0}},
        {"05-03-2024 18:20:00", DateTime{2024, 3, 5, 18, 20, 0}},
        {"2024/03/05 9:05:00", DateTime{2024, 3, 5, 9, 5, 0}},
        {"3/5/2024", DateTime{2024, 3, 5, 0, 0, 0}},
        {"  3/5/2024 6:20:00 PM \n", DateTime{2024, 3, 5, 18, 20, 0}},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2/30/2024 1:00:00 PM", std::nullopt},
        {"13/13/2024 10:00:00", std::nullopt},
        {"3/5/2024 25:00:00", std::nullopt},
        {"3/5/2024 13:00:00 PM", std::nullopt},
        {"3/5/2024 6:20:00 XM", std::nullopt},
        {"3/5 6:20:00", std::nullopt},
        {"2024-02-30T10:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = UILogin7Day::ParseLastDayPlay(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        // The check above has already made sure that expected holds a value whenever got does.
        if (got) {
            EXPECT_EQ(got->toIso(), c.expected->toIso());
        }
    }
}

TEST_F(Login7DayTest, AnOldDateTextKeepsTheCalendarGoingAndIsRewrittenAsIso) {
    struct Case {
        const char* stored;
        DateTime today;
        bool opens;
        int day;
    };
    // Both forms mean 5 March at 18:20. Day 4 is claimed, so a start at 21:00 that day stays on 4,
    // and a start the next morning moves to 5.
    for (const Case& c : {Case{"3/5/2024 6:20:00 PM", {2024, 3, 5, 21, 0, 0}, false, 4},
                          Case{"05.03.2024 18:20:00", {2024, 3, 5, 21, 0, 0}, false, 4},
                          Case{"3/5/2024 6:20:00 PM", {2024, 3, 6, 8, 0, 0}, true, 5},
                          Case{"05.03.2024 18:20:00", {2024, 3, 6, 8, 0, 0}, true, 5}}) {
        SCOPED_TRACE(c.stored);
        engine::SettingsStore::setGlobal(nullptr);
        store().setInt(UILogin7Day::LOGIN7DAY_COUNT, 4);
        store().setInt(UILogin7Day::LOGIN7DAY_CLAIMED, 1);
        store().setString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, c.stored);
        menuStart(c.today);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_COUNT), c.day);
        const std::string now = store().getString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY);
        // Even when nothing opens the text is rewritten as ISO, but it keeps the stored moment,
        // 18:20, and not the 21:00 of this start.
        EXPECT_EQ(now, c.opens ? c.today.toIso() : "2024-03-05T18:20:00");
    }
}

TEST_F(Login7DayTest, AnUnreadableDateStartsTheCalendarAfreshAndSaysWhy) {
    for (const char* bad : {"mardi 5 mars 2024", "", "2/30/2024 1:00:00 PM"}) {
        SCOPED_TRACE(bad);
        engine::SettingsStore::setGlobal(nullptr);
        store().setInt(UILogin7Day::LOGIN7DAY_COUNT, 4);
        store().setInt(UILogin7Day::LOGIN7DAY_CLAIMED, 1);
        store().setString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY, bad);
        // Must exist before menuStart(), because the message is logged during the start.
        engine::LogCapture log;
        menuStart(kDay1);
        EXPECT_TRUE(opened);
        // The count falls back from 4 to 1 and the claimed flag is cleared, so day 1 can be
        // claimed at once.
        EXPECT_EQ(login->countLogin, 1);
        EXPECT_TRUE(login->isReady);
        EXPECT_EQ(store().getInt(UILogin7Day::LOGIN7DAY_CLAIMED, -1), 0);
        EXPECT_EQ(store().getString(UILogin7Day::LOGIN7DAY_LAST_DAY_PLAY), kDay1.toIso());
        EXPECT_TRUE(log.contains("last_day_play")) << "the log names the key at fault";
        // From here on the calendar runs normally.
        claim(false);
        menuStart(daysAfter(kDay1, 1));
        EXPECT_EQ(login->countLogin, 2);
    }
}

}  // namespace
