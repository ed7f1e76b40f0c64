/*
 * Drives the daily mission popup through its own buttons and checks what reaches the store, the
 * rows and two static hooks. open() puts the day's counters on the game manager, builds the popup
 * on first use, points the hooks at the badge and flights vectors, and runs one frame so that the
 * rows match the counters. The tests then click, or call CollectMission directly, and compare
 * coins, rows and countNotice. Closing the popup is the step after which the badge vector must
 * hold the notice count that is left.
 */
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "core/Progress.h"
#include "menu/meta/MetaPanels.h"
#include "ui/AnimationPopup.h"

namespace {

class DailyMissionTest : public MetaTest {
  protected:
    engine::GameObject* popup = nullptr;
    DailyMission* dm = nullptr;
    std::vector<int> badge;
    std::vector<std::pair<glm::vec2, int>> flights;

    // The home overlay opens the popup with the day's counters.
    void open(int videos, int wins) {
        gm->countWatchAds = videos;
        gm->countWinGame = wins;
        // Builds only when popup is null, so a second open() in the same test shows the same panel
        // with new counters and keeps the hooks already set.
        if (!popup) {
            popup = menu::buildDailyMissionPanel(canvas);
            dm = popup->getComponent<DailyMission>();
            DailyMission::setUpButtonDailyMission = [this](int n) { badge.push_back(n); };
            DailyMission::startEffectDailyMission = [this](glm::vec2 p, int point) {
                flights.push_back({p, point});
            };
        }
        popup->setActive(true);
        popup->getComponent<AnimationPopup>()->Reset();
        dm->CallStart();
        frames(1);
    }
    bool collectable(int mission) {
        // Mission 0 is the video mission and has its own button name. The win missions number
        // their button one lower than their row: mission 2 gives "Card/mission2/btnCollectWin1".
        const std::string path = mission == 0 ? "Card/mission0/btnCollectAds"
                                              : "Card/mission" + std::to_string(mission) +
                                                    "/btnCollectWin" + std::to_string(mission - 1);
        return popup->findChild(path)->getComponent<engine::Button>()->interactable;
    }
    std::string progress(int mission) {
        const std::string path = mission == 0 ? "Card/mission0/txtCountAds"
                                              : "Card/mission" + std::to_string(mission) +
                                                    "/txtCountWin" + std::to_string(mission - 1);
        return popup->findChild(path)->getComponent<engine::Text>()->text;
    }
    bool rowShown(int mission) {
        return popup->findChild("Card/mission" + std::to_string(mission))->activeSelf();
    }
    int coins() { return store().getInt(GameManager::TotalPoint); }
};

TEST_F(DailyMissionTest, CountersDecideWhichMissionsAreCollectableAndTheBadgeCount) {
    struct Case {
        int videos, wins;
        // Indexed by mission number. The same flags also say which rows must carry the popSuccess
        // sprite.
        std::vector<bool> collectable;
        std::vector<std::string> progress;
        int notice;
    };
    // Win targets are 1, 3 and 5, and progress stops at the target. With 3 wins mission 1 shows
    // "1", missions 2 and 3 show "3", and only the first two of these can be collected, so the
    // notice count is 2.
    const std::vector<Case> cases = {
        {0, 0, {false, false, false, false}, {"0", "0", "0", "0"}, 0},
        {1, 1, {true, true, false, false}, {"1", "1", "1", "1"}, 2},
        {0, 3, {false, true, true, false}, {"0", "1", "3", "3"}, 2},
        // Five wins in a day open missions 1, 2 and 3 at once; more shows the target.
        {2, 5, {true, true, true, true}, {"1", "1", "3", "5"}, 4},
        {0, 9, {false, true, true, true}, {"0", "1", "3", "5"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.videos << " videos, " << c.wins << " wins");
        // restartApp() clears the world the old popup lived in, so the pointer must be null for
        // open() to build a new one. The badge is emptied because the case expects exactly one
        // entry in it.
        popup = nullptr;
        badge.clear();
        restartApp();
        open(c.videos, c.wins);
        for (int m = 0; m < 4; ++m) {
            EXPECT_TRUE(rowShown(m)) << m;
            EXPECT_EQ(collectable(m), c.collectable[m]) << m;
            EXPECT_EQ(progress(m), c.progress[m]) << m;
            EXPECT_EQ(popup->findChild("Card/mission" + std::to_string(m))
                              ->getComponent<engine::Image>()
                              ->sprite == dm->popSuccess,
                      c.collectable[m])
                << m;
        }
        EXPECT_EQ(dm->countNotice, c.notice);
        EXPECT_EQ(popup->findChild("Card/mission3/txtReaward3")->getComponent<engine::Text>()->text,
                  "400");
        ASSERT_TRUE(click(popup, "Card/Close"));
        EXPECT_EQ(badge, std::vector<int>{c.notice});
    }
}

TEST_F(DailyMissionTest, CollectingPaysOnceFliesTheCoinsAndHidesTheRow) {
    store().setInt(GameManager::TotalPoint, 1000);
    open(1, 1);
    ASSERT_TRUE(click(popup, "Card/mission1/btnCollectWin0"));
    // 1000 plus mission 1's reward of 200. Both missions 0 and 1 were open, so one notice is left;
    // the video reward of 200 then brings 1400 and no notice.
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(store().getInt(Progress::collectMissionKey(1)), 1);
    EXPECT_FALSE(rowShown(1));
    EXPECT_EQ(dm->countNotice, 1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].second, 200);
    // The coins start at the reward label.
    EXPECT_EQ(flights[0].first,
              glm::vec2(popup->findChild("Card/mission1/txtReaward1")->transform().position()));

    ASSERT_TRUE(click(popup, "Card/mission0/btnCollectAds"));
    EXPECT_EQ(coins(), 1400);
    EXPECT_EQ(dm->countNotice, 0);
    ASSERT_TRUE(click(popup, "Card/Close"));
    EXPECT_EQ(badge, std::vector<int>{0});

    // Reopened the same day: collected rows stay hidden and pay nothing more.
    open(1, 2);
    EXPECT_FALSE(rowShown(0));
    EXPECT_FALSE(rowShown(1));
    // Two wins are still short of mission 2's target of 3, so its row stays without adding a
    // notice.
    EXPECT_TRUE(rowShown(2));
    EXPECT_EQ(dm->countNotice, 0);
    // Direct calls go round the hidden buttons, so the stored collect keys must be what stops a
    // second payment and a third coin flight.
    dm->CollectMission(1);
    dm->CollectMission(0);
    EXPECT_EQ(coins(), 1400);
    EXPECT_EQ(flights.size(), 2u);
}

TEST_F(DailyMissionTest, AMissionNotReachedOrUnknownPaysNothing) {
    open(0, 2);
    // The button refuses, and a direct call (a script, a stale button) is refused too.
    EXPECT_FALSE(click(popup, "Card/mission2/btnCollectWin1"));
    // Two wins miss the targets 3 and 5, no video was watched for mission 0, and -1, 4 and 99 lie
    // outside the missions 0 to 3. Mission 1 is reached but not called, which is why one notice
    // remains.
    for (int n : {2, 3, 0, -1, 4, 99}) dm->CollectMission(n);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(flights.empty());
    for (int m = 0; m < 4; ++m) {
        EXPECT_TRUE(rowShown(m)) << m;
        EXPECT_EQ(store().getInt(Progress::collectMissionKey(m)), 0) << m;
    }
    EXPECT_EQ(dm->countNotice, 1);
}

// Does not use open(), because that would set the hooks. Five wins reach all three win missions,
// and both collecting and closing must work with the hooks empty.
TEST_F(DailyMissionTest, WithoutTheOverlayHooksCollectingStillStoresTheCoins) {
    gm->countWinGame = 5;
    popup = menu::buildDailyMissionPanel(canvas);
    dm = popup->getComponent<DailyMission>();
    popup->setActive(true);
    dm->CallStart();
    for (int m = 1; m <= 3; ++m) dm->CollectMission(m);
    dm->Close();
    EXPECT_EQ(coins(), 200 + 300 + 400);
}

TEST_F(DailyMissionTest, InstanceIsReachableWhileThePopupIsHidden) {
    popup = menu::buildDailyMissionPanel(canvas);
    frames(1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(DailyMission::instance(), popup->getComponent<DailyMission>());
}

}  // namespace
