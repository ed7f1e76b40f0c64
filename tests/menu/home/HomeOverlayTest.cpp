/*
 * Tests the menu's home overlay: mission badge, skies, choice of mode, coin effects and popups.
 * The overlay keeps little of its own: balances, mission counters and owned skies come from the
 * store, while the game manager holds the mode and the mission counts. The tests therefore change
 * the store or the game manager, restart the app or reload the menu where a start has to read the
 * change, and then check the labels and objects. Calls in the other direction run through static
 * hooks, which live only as long as the overlay.
 */
#include <gtest/gtest.h>

#include <set>

#include "OverlayFixture.h"
#include "menu/meta/PopSkybox.h"
#include "platform/render/Material.h"
#include "platform/render/Sky.h"
#include "services/sdk/BuildSettings.h"
#include "ui/AnimationPopup.h"

namespace {

using engine::GameObject;

// Stands in for the garage's controller: records what the overlay asks of it.
class FakeGarage : public engine::Component {
  public:
    // Kept in call order with the arguments written out, so one comparison checks what was called,
    // with what and in which order.
    std::vector<std::string> calls;
    std::string_view typeName() const override { return "MainMenuManager"; }
    FakeGarage() {
        operation("EnableCameraScript", [this] { calls.push_back("EnableCameraScript"); });
        operation("NextCarUnlockLV89",
                  [this](int car) { calls.push_back("NextCarUnlockLV89 " + std::to_string(car)); });
    }
};

// --- daily-mission badge ----------------------------------------------------------------------

TEST_F(OverlayTest, BadgeCountsReachedMissionsThatAreNotCollected) {
    // One row is a day's counters plus the missions already collected, given by index. One video
    // reaches mission 0, one win mission 1 and three wins mission 2; four wins are not enough for
    // mission 3, which is why the last row shows 1.
    struct Case {
        int videos, wins;
        std::vector<int> collected;
        int shown;  // 0: hidden
    };
    const Case cases[] = {
        {0, 0, {}, 0},      // fresh day
        {1, 1, {}, 2},      // one video and one win: missions 0 and 1
        {1, 1, {0}, 1},     // the video mission collected
        {1, 1, {0, 1}, 0},  // both collected
        {0, 3, {}, 2},      // three wins: missions 1 and 2
        {2, 5, {}, 4},      // everything reached
        {2, 5, {2, 3}, 2},  //
        {0, 4, {1}, 1},     // wins between targets
    };
    for (const Case& c : cases) {
        store().setInt("CountWatchAds", c.videos);
        store().setInt("CountWinGame", c.wins);
        // The store survives startApp, so flags set by an earlier row have to be cleared before
        // this row's own are written.
        for (int i = 0; i < 4; ++i) store().setInt("CollectMission" + std::to_string(i), 0);
        for (int i : c.collected) store().setInt("CollectMission" + std::to_string(i), 1);
        // The day is the same, so the game manager reads the counters back at its start.
        startApp();
        SCOPED_TRACE(testing::Message() << c.videos << " videos, " << c.wins << " wins");
        EXPECT_EQ(home->countNotice, c.shown);
        GameObject* badge = parts.upperPanel->findChild("ShowDailyMission/noticeDailyMission");
        // With nothing to collect the whole badge is hidden instead of showing a 0.
        EXPECT_EQ(badge->activeSelf(), c.shown > 0);
        if (c.shown > 0) {
            EXPECT_EQ(text(badge, "txtNoticeDailyMission"), std::to_string(c.shown));
        }
    }
}

TEST_F(OverlayTest, BadgeFollowsCountedVideosWinsAndTheClosedMissionsPopup) {
    gm->IncreaseCountWinGame();
    gm->IncreaseCountWatchAds();  // refreshes the badge through the overlay's hook
    EXPECT_EQ(home->countNotice, 2);
    EXPECT_EQ(text(parts.upperPanel, "ShowDailyMission/noticeDailyMission/txtNoticeDailyMission"),
              "2");

    // Collect the video mission in the popup, then close it: the badge shows what is left.
    ASSERT_TRUE(click(parts.upperPanel, "ShowDailyMission"));
    EXPECT_TRUE(parts.popDailyMission->activeSelf());
    ASSERT_TRUE(click(parts.popDailyMission, "Card/mission0/btnCollectAds"));
    ASSERT_TRUE(click(parts.popDailyMission, "Card/Close"));
    // Checked right after the click, before the popup has finished closing: the refresh hangs on
    // the close itself, not on the end of its animation.
    EXPECT_EQ(home->countNotice, 1);
    EXPECT_EQ(text(parts.upperPanel, "ShowDailyMission/noticeDailyMission/txtNoticeDailyMission"),
              "1");
    seconds(1);
    EXPECT_FALSE(parts.popDailyMission->activeSelf());
    // The collected coins counted into the balance label.
    EXPECT_EQ(coinsText(), std::to_string(store().getInt("TotalPoints")));
}

// These hooks are static and would outlive the overlay that filled them. They must be emptied when
// it goes, or the next counted video would call into a destroyed object.
TEST_F(OverlayTest, TheGameManagerNeverCallsIntoAnOverlayThatHasGone) {
    ASSERT_TRUE(static_cast<bool>(GameManager::startCheckMission));
    engine::SceneManager::loadScene("Game");
    frames(1);
    EXPECT_FALSE(static_cast<bool>(GameManager::startCheckMission));
    EXPECT_FALSE(static_cast<bool>(DailyMission::setUpButtonDailyMission));
    EXPECT_FALSE(static_cast<bool>(DailyMission::startEffectDailyMission));
    gm->IncreaseCountWatchAds();  // a counted video outside the menu is only stored
    EXPECT_EQ(store().getInt("CountWatchAds"), 1);
    loadMenu();
    // The new overlay counts from the stored value, so the video watched outside the menu still
    // shows up.
    EXPECT_EQ(home->countNotice, 1);
}

// --- skies ------------------------------------------------------------------------------------

TEST_F(OverlayTest, TheMenuSkyIsARandomOwnedOneAndTurnsSlowly) {
    // Collects the picks of many starts, because one random pick proves nothing. If the picks are
    // even and independent, 24 starts miss one of two skies about once in 8 million runs, and 40
    // starts miss one of four about 4 times in 100,000.
    std::set<int> picked;
    for (int run = 0; run < 24; ++run) {
        startApp();
        picked.insert(home->currentSkyboxIndex);
        EXPECT_EQ(engine::RenderSettings::skybox, engine::Sky::material(home->currentSkyboxIndex));
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1}));  // a fresh install owns skies 0 and 1 only

    // Two skies out of sequence, so the pick has to come from a list of owned skies and not from a
    // plain range of numbers.
    store().setInt("Skybox4", 1);
    store().setInt("Skybox6", 1);
    picked.clear();
    for (int run = 0; run < 40; ++run) {
        startApp();
        picked.insert(home->currentSkyboxIndex);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 4, 6}));

    seconds(3);
    // The angle follows from the total game time and the speed, not from a sum of small steps, so
    // it can be predicted exactly.
    EXPECT_NEAR(home->currentSkybox->getFloat("_Rotation"),
                static_cast<float>(engine::Time::time()) * home->skyboxRotationSpeed, 1e-3);
}

// The argument is the length of the menu's list. Skies 0 and 1 are owned without a key, the others
// through a non-zero key, and indices at or past the length are dropped: with a length of 4, the
// owned sky 5 disappears, and with 1, even sky 1 does.
TEST_F(OverlayTest, OwnedSkiesStayInsideTheMenuList) {
    store().setInt("Skybox2", 1);
    store().setInt("Skybox3", 0);
    store().setInt("Skybox5", 7);  // any non-zero value owns the sky
    EXPECT_EQ(UIManager::OwnedSkyboxes(7), (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(UIManager::OwnedSkyboxes(4), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(UIManager::OwnedSkyboxes(1), (std::vector<int>{0}));
    EXPECT_TRUE(UIManager::OwnedSkyboxes(0).empty());
}

TEST_F(OverlayTest, AMenuWithFewerSkiesStillStarts) {
    // A scene with one sky (or none) must not pick a sky it does not have.
    for (size_t count : {size_t{1}, size_t{0}}) {
        // Cleared first, because the running menu has already set a sky that could pass for this
        // overlay's choice.
        engine::RenderSettings::skybox = nullptr;
        GameObject* host = GameObject::create("Other");
        auto* other = host->addComponent<UIManager>();
        other->Skyboxes.assign(count, engine::Sky::material(3));
        frames(1);
        if (count == 1) {
            // The index is the place in this overlay's own list, so it is 0 although the material
            // belongs to sky 3.
            EXPECT_EQ(other->currentSkyboxIndex, 0);
            EXPECT_EQ(engine::RenderSettings::skybox, engine::Sky::material(3));
        } else {
            EXPECT_EQ(other->currentSkybox, nullptr);
            EXPECT_EQ(engine::RenderSettings::skybox, nullptr);
        }
        // Removed, with a frame to carry it out, before the next round adds another overlay.
        GameObject::destroy(host);
        frames(1);
    }
}

TEST_F(OverlayTest, SkyShopSellsSkiesTwoToSixForOneVideoEach) {
    ASSERT_TRUE(click(parts.upperPanel, "ShowPopSkybox"));
    GameObject* card = parts.popSkybox->findChild("Content");
    EXPECT_TRUE(parts.popSkybox->activeSelf());
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
    // The shop's rows start at 2 because skies 0 and 1 belong to everyone.
    for (int i = 2; i <= 6; ++i) {
        const std::string sky = "Sky" + std::to_string(i) + "/";
        EXPECT_TRUE(active(card, sky + "btnAds" + std::to_string(i))) << i;
        EXPECT_FALSE(active(card, sky + "imgClaim" + std::to_string(i))) << i;
        EXPECT_FALSE(active(card, sky + "imgSkyboxClaim" + std::to_string(i))) << i;
    }

    // A skipped video must leave the row for sale; the same button is then used again with a
    // finished one.
    video->outcome = engine::ScriptedOutcome::Skipped;
    ASSERT_TRUE(click(card, "Sky3/btnAds3"));
    frames(2);
    EXPECT_EQ(store().getInt("Skybox3"), 0);
    EXPECT_TRUE(active(card, "Sky3/btnAds3"));

    video->outcome = engine::ScriptedOutcome::Finished;
    ASSERT_TRUE(click(card, "Sky3/btnAds3"));
    frames(1);
    EXPECT_EQ(store().getInt("Skybox3"), 1);
    EXPECT_FALSE(active(card, "Sky3/btnAds3"));
    EXPECT_TRUE(active(card, "Sky3/imgClaim3"));
    EXPECT_TRUE(active(card, "Sky3/imgSkyboxClaim3"));
    EXPECT_TRUE(active(card, "Sky4/btnAds4"));

    // The shop remembers on the next visit, and the sky joins the pick from the next start.
    ASSERT_TRUE(click(card, "HidePopSkybox"));
    seconds(0.5);
    EXPECT_FALSE(parts.popSkybox->activeSelf());
    EXPECT_EQ(UIManager::OwnedSkyboxes(7), (std::vector<int>{0, 1, 3}));
    // After a restart the row can only know about the purchase from the store.
    startApp();
    home->ShowPopSkybox();
    EXPECT_TRUE(active(parts.popSkybox, "Content/Sky3/imgClaim3"));
    EXPECT_FALSE(active(parts.popSkybox, "Content/Sky3/btnAds3"));
}

TEST_F(OverlayTest, SkyVideosOnlyForSkiesTheShopSells) {
    // The shop sells 2 to 6, so these lie on both sides of that range. The request and the success
    // call are both tried, since each has to check the number for itself.
    for (int number : {-1, 0, 1, 7, 12}) {
        parts.skyShop->WatchAdsGetSkybox(number);
        parts.skyShop->WatchAdsGetSkyboxSuccess(number);
    }
    frames(2);
    EXPECT_TRUE(video->shown.empty());
    // rfind with position 0 tests whether the key starts with "Skybox": no such key may exist, not
    // even one for a sky the player owns anyway.
    for (const auto& e : store().entries()) EXPECT_NE(e.key.rfind("Skybox", 0), 0u) << e.key;
}

// --- kind of play -----------------------------------------------------------------------------

TEST_F(OverlayTest, ChangeModeRecordsTheKindOfPlay) {
    // The order of the rows matters. Modes 0 and -1 change nothing, so they are expected to keep
    // what the row before them set: Stunts after mode 2, and Free after mode 4.
    struct Case {
        int mode;
        Mode expected;
    };
    gm->currentMode = Mode::Racing;
    for (Case c :
         {Case{1, Mode::Derby}, Case{2, Mode::Stunts}, Case{0, Mode::Stunts}, Case{3, Mode::Racing},
          Case{6, Mode::Racing}, Case{4, Mode::Free}, Case{-1, Mode::Free}}) {
        home->ChangeMode(c.mode);
        EXPECT_EQ(gm->currentMode, c.expected) << c.mode;
    }
    // Gives a scene load the chance to happen, to show that these modes only record the choice.
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "MainMenu");
}

TEST_F(OverlayTest, ModeFiveLoadsTheOnlineArenaAtOnce) {
    // The arena is not among the scenes registered so far, so this test supplies an almost empty
    // one under the name the overlay loads.
    engine::SceneManager::registerScene(7, "DerbyModeOnline",
                                        [](engine::Scene& s) { s.createObject("Arena"); });
    home->ChangeMode(5);
    EXPECT_EQ(gm->currentMode, Mode::DerbyOnline);
    frames(1);  // no loading cover: the load happens at the end of this frame
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "DerbyModeOnline");
}

TEST_F(OverlayTest, ModeFiveWithoutTheArenaLeavesThePlayerInTheMenu) {
    // Gives the player a known mode, which the failed attempt must leave in place.
    home->ChangeMode(2);
    engine::LogCapture log;
    home->ChangeMode(5);
    frames(3);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "MainMenu");
    EXPECT_EQ(UIManager::instance(), home);
    // Exactly one line over three frames: the missing scene is reported once, and the load is not
    // tried again.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("DerbyModeOnline"));
    // The player never left, so the mode stays what they had.
    EXPECT_EQ(gm->currentMode, Mode::Stunts);
}

// --- coins ------------------------------------------------------------------------------------

TEST_F(OverlayTest, CoinLabelCountsUpOverTheRewardAndEndsOnTheBalance) {
    // The amount stored and the amount counted can differ: the garage video adds 1000, but the
    // label only runs over the last 200.
    struct Case {
        const char* name;
        int added;       // what the caller stored
        int countsOver;  // what the label counts over
    };
    store().setInt("TotalPoints", 1000);
    home->UpdatePoints();
    EXPECT_EQ(coinsText(), "1000");
    for (Case c :
         {Case{"garage video", 1000, 200}, Case{"mission", 300, 300}, Case{"plain", 150, 150}}) {
        SCOPED_TRACE(c.name);
        const int before = store().getInt("TotalPoints");
        // The balance is stored before the effect starts, because the label counts towards the
        // stored value.
        store().setInt("TotalPoints", before + c.added);
        const std::string name = c.name;
        if (name == "garage video")
            home->StartEffect200Coin(1);
        else if (name == "mission")
            home->StartEffectDailyMission({-200, 40}, c.added);
        else
            home->StartEffectCoin(c.added);
        frames(1);  // one fixed step: the first count step from balance - countsOver
        const int after = before + c.added;
        const int first = std::stoi(coinsText());
        EXPECT_GT(first, after - c.countsOver);
        // The first step may cover up to a tenth of the way, plus one for rounding. For the garage
        // video the balance goes from 1000 to 2000, so the first label must lie above 1800 and at
        // most at 1821.
        EXPECT_LE(first, after - c.countsOver + c.countsOver / 10 + 1);
        seconds(0.5);
        EXPECT_EQ(coinsText(), std::to_string(after));
        seconds(2);  // every coin landed
    }
}

TEST_F(OverlayTest, CoinsFlyFromTheirStartPointToTheBalance) {
    home->StartEffectDailyMission({-200, 40}, 100);
    // The first coin of the pool leaves at once and the others follow later, so it is the one to
    // trace.
    GameObject* first = home->effcoin.front().get();
    EXPECT_TRUE(first->activeSelf());
    // Put at the mission row, sent out to an offset near it, then to the label.
    glm::vec3 p = first->transform().position();
    EXPECT_NEAR(p.x, -200, 1e-3);
    EXPECT_NEAR(p.y, 40, 1e-3);
    seconds(0.2);
    int launched = 0;
    for (auto& coin : home->effcoin) launched += coin->activeSelf() ? 1 : 0;
    EXPECT_GT(launched, 1);  // 0.05 s of game time apart
    // At this spacing only about four or five coins have left after 0.2 s, so part of the pool
    // must still be waiting.
    EXPECT_LT(launched, static_cast<int>(home->effcoin.size()));
    seconds(2);
    glm::vec3 end = first->transform().position();
    glm::vec3 label = home->TotalCoins->transform().position();
    EXPECT_NEAR(end.x, label.x, 1e-3);
    EXPECT_NEAR(end.y, label.y, 1e-3);

    // From a numbered start point; a number outside 1 to 4 moves no coin, the label still counts.
    for (auto& coin : home->effcoin) coin->transform().setPosition({999, 999, 0});
    // The balance is raised too, so the label has something to count although no coin flies.
    store().setInt("TotalPoints", store().getInt("TotalPoints") + 200);
    home->StartEffect200Coin(9);
    seconds(1);
    for (auto& coin : home->effcoin) EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coinsText(), std::to_string(store().getInt("TotalPoints")));
    home->StartEffect200Coin(4);
    glm::vec3 p4 = home->posStartEffCoin4->transform().position();
    EXPECT_NEAR(home->effcoin.front()->transform().position().x, p4.x, 1e-3);
}

// The label's count must not depend on coins being there to launch or to land.
TEST_F(OverlayTest, AnEmptyCoinPoolStillCountsTheLabel) {
    home->effcoin.clear();
    store().setInt("TotalPoints", 4000);
    home->StartEffectCoin(2000);
    seconds(0.5);
    EXPECT_EQ(coinsText(), "4000");
}

// --- popups -----------------------------------------------------------------------------------

TEST_F(OverlayTest, CarUnlockNoticeSendsThePlayerToThatCarWithTheHand) {
    // Has to exist before the notice is closed, because closing it is what calls the garage.
    auto* garage = GameObject::create("MainMenuManager")->addComponent<FakeGarage>();
    frames(1);
    home->ShowPopNotiUnlockCar(3);
    EXPECT_TRUE(parts.popNotiUnlockCar->activeSelf());
    EXPECT_EQ(home->levelCarNoticeUnlock, 3);
    ASSERT_TRUE(click(parts.popNotiUnlockCar, "Content/HintPopNotiUnlockCar"));
    // The camera is switched on before the garage moves to the announced car.
    EXPECT_EQ(garage->calls,
              (std::vector<std::string>{"EnableCameraScript", "NextCarUnlockLV89 3"}));
    EXPECT_TRUE(parts.handUnlockCar->activeSelf());
    seconds(0.5);
    EXPECT_FALSE(parts.popNotiUnlockCar->activeSelf());
    // The hand stays for 4 seconds after the click: it is still there at 0.5 + 3.4 = 3.9 s and
    // gone at 4.1 s.
    seconds(3.4);
    EXPECT_TRUE(parts.handUnlockCar->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(parts.handUnlockCar->activeSelf());
}

// The first hint would end at 2 s. The second starts at 1 s and runs for 6, so the hand must still
// show at 3 s and be gone just after 7 s. An end timer left over from the first hint would hide it
// too early.
TEST_F(OverlayTest, ANewerHandHintIsNotCutShortByAnOlderOne) {
    home->ShowHandUnlockCar(2);
    seconds(1);
    home->ShowHandUnlockCar(6);
    seconds(2);  // the first hint's end has passed
    EXPECT_TRUE(parts.handUnlockCar->activeSelf());
    seconds(4.1);
    EXPECT_FALSE(parts.handUnlockCar->activeSelf());
}

TEST_F(OverlayTest, RatingPopupStoresTheStarsAndOpensTheStoreOnFive) {
    home->ShowPopRateUs(true);
    EXPECT_TRUE(active(parts.popRate, "Content/Rate/textEpRate"));
    EXPECT_FALSE(active(parts.popRate, "Content/Rate/textRate"));
    ASSERT_TRUE(click(parts.popRate, "Content/Rate/Rate_Star3"));
    // Every rating is stored, but the second key and the store page are reserved for five stars.
    EXPECT_EQ(store().getInt("KeyStar"), 3);
    EXPECT_EQ(store().getInt("KeyEpRateStar"), 0);
    EXPECT_TRUE(device->openedUrls().empty());
    // Three stars light the entries 0 to 2; entry 3 is the first that stays dark.
    EXPECT_EQ(home->_Star[2]->sprite, "sprites/star_on");
    EXPECT_EQ(home->_Star[3]->sprite, "sprites/star_off");

    ASSERT_TRUE(click(parts.popRate, "Content/Rate/Rate_Star5"));
    EXPECT_EQ(store().getInt("KeyStar"), 5);
    EXPECT_EQ(store().getInt("KeyEpRateStar"), 1);
    EXPECT_EQ(device->openedUrls(),
              std::vector<std::string>{"market://details?id=" + BuildSettings::get().packageName});
    // The thank-you page replaces the stars 2 seconds after the click, so one check falls just
    // before that moment and one just after.
    seconds(1.9);
    EXPECT_TRUE(active(parts.popRate, "Content/Rate"));
    seconds(0.2);
    EXPECT_FALSE(active(parts.popRate, "Content/Rate"));
    EXPECT_TRUE(active(parts.popRate, "Content/Rate_success"));
    ASSERT_TRUE(click(parts.popRate, "Content/Rate_success/HintPopRate"));
    seconds(0.5);
    EXPECT_FALSE(parts.popRate->activeSelf());

    // Opened again from the settings: the plain wording, unlit stars, the star page.
    ASSERT_TRUE(click(parts.upperPanel, "ShowPopSetting"));
    ASSERT_TRUE(click(parts.popSetting, "Content/ShowPopRateUs"));
    EXPECT_TRUE(active(parts.popRate, "Content/Rate/textRate"));
    EXPECT_TRUE(active(parts.popRate, "Content/Rate"));
    // The stars start unlit even though a rating of 5 is stored.
    EXPECT_EQ(home->_Star[0]->sprite, "sprites/star_off");
}

TEST_F(OverlayTest, TopBarButtonsOpenTheirPopupsAtFullSize) {
    // The popup is given as a pointer to a member, so one loop can pair each button with its own
    // field of the overlay's parts.
    struct Case {
        const char* button;
        GameObject* menu::HomeOverlay::*popup;
    };
    for (Case c : {Case{"ShowPopSetting", &menu::HomeOverlay::popSetting},
                   Case{"ShowPopSkybox", &menu::HomeOverlay::popSkybox},
                   Case{"ShowPopGirl", &menu::HomeOverlay::popGirl},
                   Case{"ShowDailyMission", &menu::HomeOverlay::popDailyMission}}) {
        GameObject* popup = parts.*c.popup;
        ASSERT_TRUE(click(parts.upperPanel, c.button)) << c.button;
        EXPECT_TRUE(popup->activeSelf()) << c.button;
        if (auto* anim = popup->getComponent<AnimationPopup>()) {
            // Closing and opening again is the harder case: the closing animation has run on the
            // content, and the new opening must show it at full size at once, with no frame in
            // between.
            anim->HintAnimated();
            seconds(0.5);
            EXPECT_FALSE(popup->activeSelf()) << c.button;
            ASSERT_TRUE(click(parts.upperPanel, c.button));
            EXPECT_FLOAT_EQ(anim->content->transform().localScale().x, 1.0f) << c.button;
            anim->Hint();
        }
    }
    // The companion popup was set up for the stored look: the first upgrade is the next step.
    EXPECT_TRUE(
        parts.popGirl->findChild("Card/btnUpgrade1")->getComponent<engine::Button>()->interactable);
}

TEST_F(OverlayTest, BackFromALevelShowsOneInterstitial) {
    engine::SceneManager::loadScene("Game");
    frames(1);
    // Set while the level is loaded, so the menu's next start finds it.
    gm->checkShowAdsBackMenu = true;
    engine::LogCapture log;
    loadMenu();
    EXPECT_FALSE(gm->checkShowAdsBackMenu);
    EXPECT_EQ(log.count("show ads lose"), 1);
    EXPECT_EQ(gm->stateScene, StateScene::Menu);
    // The first return cleared the flag, so loading the menu again must not add a second ad.
    loadMenu();
    EXPECT_EQ(log.count("show ads lose"), 1);
}

}  // namespace
