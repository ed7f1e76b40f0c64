/*
 * Tests the timed bonus on the menu's top bar, from its countdown to the reward for watching a
 * video. The elapsed time is held by the game manager, so it goes on while the overlay is gone,
 * and a new overlay picks it up from there. When it reaches its maximum, the label changes to
 * "Watch Now" and the button can be pressed. A finished video pays out and sets the elapsed time
 * back to 0; any other ending leaves the bonus ready.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OverlayFixture.h"

namespace {

// The seconds are padded to two digits and the minutes are not: 65 gives "1:05" and 600 gives
// "10:00". A remaining time below zero is shown as "0:00", so a late frame cannot print a negative
// time.
TEST(BigBonusText, MinutesAndZeroPaddedSeconds) {
    struct Case {
        int remaining;
        const char* shown;
    };
    for (Case c : {Case{120, "2:00"}, Case{65, "1:05"}, Case{59, "0:59"}, Case{10, "0:10"},
                   Case{9, "0:09"}, Case{0, "0:00"}, Case{-3, "0:00"}, Case{600, "10:00"}})
        EXPECT_EQ(UIManager::CountDownText(c.remaining), c.shown) << c.remaining;
}

// The waits add up to the full 120 seconds: 55 leave 65, another 56 leave 9, and the last 9 open
// the bonus. The 20 seconds under a zero time scale must not count.
TEST_F(OverlayTest, CountdownRunsOnGameTimeAndOpensTheBonusAtZero) {
    EXPECT_EQ(bonusText(), "2:00");
    EXPECT_FALSE(home->btnBigBonus->interactable);
    EXPECT_FALSE(home->fillBigBonusFull);
    std::string why;
    // The click helper reports failure for a button that cannot be pressed, and no video may have
    // been requested.
    EXPECT_FALSE(click(parts.upperPanel, "btnBigBonus", &why));
    EXPECT_TRUE(video->shown.empty());

    seconds(55);
    EXPECT_EQ(bonusText(), "1:05");
    engine::Time::setTimeScale(0);  // a frozen game holds the countdown
    seconds(20);
    EXPECT_EQ(bonusText(), "1:05");
    engine::Time::setTimeScale(1);
    seconds(56);
    EXPECT_EQ(bonusText(), "0:09");
    EXPECT_FALSE(home->btnBigBonus->interactable);
    seconds(9);
    EXPECT_EQ(bonusText(), "Watch Now");
    EXPECT_TRUE(home->fillBigBonusFull);
    EXPECT_TRUE(home->btnBigBonus->interactable);
    EXPECT_EQ(home->animBigBonus->currentState(), "BigBonusAnimation");
}

// 30 seconds in the menu and 40 in the level leave 120 - 70 = 50. A restart of the app begins
// again at two minutes, because the elapsed time is not carried over.
TEST_F(OverlayTest, CountdownKeepsRunningDuringALevelAndRestartsWithTheApp) {
    seconds(30);
    EXPECT_EQ(bonusText(), "1:30");
    engine::SceneManager::loadScene("Game");
    seconds(40);
    ASSERT_EQ(UIManager::instance(), nullptr);  // the overlay went with the menu
    loadMenu();
    EXPECT_EQ(bonusText(), "0:50");

    startApp();
    EXPECT_EQ(gm->currentTimeBigBonus, 0);
    EXPECT_EQ(bonusText(), "2:00");
}

TEST_F(OverlayTest, ReturningToTheMenuWithTheBonusReadyShowsItReady) {
    engine::SceneManager::loadScene("Game");
    // One second more than the countdown needs, so it runs out while there is no overlay to react
    // to it.
    seconds(121);
    loadMenu();
    EXPECT_EQ(bonusText(), "Watch Now");
    EXPECT_TRUE(home->btnBigBonus->interactable);
}

TEST_F(OverlayTest, AWatchedBonusVideoPaysTwoThousandCountsTheVideoAndRestartsTheTimer) {
    store().setInt("TotalPoints", 500);
    // The label has to show the 500 before the reward, as the store was changed behind the
    // overlay's back.
    home->UpdatePoints();
    readyBonus();

    ASSERT_TRUE(click(parts.upperPanel, "btnBigBonus"));
    frames(1);  // the video's result
    EXPECT_EQ(store().getInt("TotalPoints"), 2500);
    EXPECT_EQ(gm->countWatchAds, 1);
    EXPECT_EQ(store().getInt("CountWatchAds"), 1);
    EXPECT_FALSE(home->fillBigBonusFull);
    EXPECT_FALSE(home->btnBigBonus->interactable);
    EXPECT_EQ(home->animBigBonus->currentState(), "IdleBigBonus");
    EXPECT_EQ(gm->currentTimeBigBonus, 0);
    EXPECT_EQ(bonusText(), "2:00");
    // The counted video makes the missions badge show the video mission at once.
    EXPECT_TRUE(parts.upperPanel->findChild("ShowDailyMission/noticeDailyMission")->activeSelf());
    EXPECT_EQ(text(parts.upperPanel, "ShowDailyMission/noticeDailyMission/txtNoticeDailyMission"),
              "1");

    // The label counts up from 500 and ends on the balance; coins fly from the bonus button.
    int flying = 0;
    for (auto& coin : home->effcoin) flying += coin->activeSelf() ? 1 : 0;
    EXPECT_GE(flying, 1);
    // Each pulse is short, so the largest scale over many frames is kept; a single sample could
    // fall between two pulses.
    float biggest = 1.0f;
    for (int i = 0; i < 50; ++i) {
        frames(1);
        biggest = std::max(biggest, home->posEndEffCoin->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.05f);  // the icon pulsed as coins landed
    EXPECT_EQ(coinsText(), "2500");
    seconds(2);
    for (auto& coin : home->effcoin) EXPECT_FALSE(coin->activeSelf());
    // Every arriving coin pulsed the icon, and it is back to its size.
    EXPECT_FLOAT_EQ(home->posEndEffCoin->transform().localScale().x, 1.0f);
}

TEST_F(OverlayTest, AnUnfinishedBonusVideoChangesNothing) {
    store().setInt("TotalPoints", 700);
    // The bonus is made ready only once. Each failed video must leave it ready, or the click in
    // the next round would fail.
    readyBonus();
    for (auto outcome : {engine::ScriptedOutcome::Skipped, engine::ScriptedOutcome::Failed,
                         engine::ScriptedOutcome::Unavailable}) {
        video->outcome = outcome;
        ASSERT_TRUE(click(parts.upperPanel, "btnBigBonus"));
        frames(2);
        EXPECT_EQ(store().getInt("TotalPoints"), 700);
        EXPECT_EQ(gm->countWatchAds, 0);
        EXPECT_EQ(gm->currentTimeBigBonus, gm->maxTimeBigBonus);
        EXPECT_TRUE(home->fillBigBonusFull);
        EXPECT_TRUE(home->btnBigBonus->interactable);
        EXPECT_EQ(bonusText(), "Watch Now");
    }
}

}  // namespace
