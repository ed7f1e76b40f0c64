// Mode and level selection: the generated lists and their states, level videos, the gates on
// starting a level, loading and scenes this build lacks, try-outs, mode unlocks, settings and
// the quit question.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/MenuFixture.h"
#include "platform/device/Device.h"
#include "platform/ui/KeyboardNavigation.h"

namespace {

// Indexed by mode: 0 stunts, 1 race, 2 derby. The same number is cast to ModeLevel and picks the
// list in kLists, so the order of both arrays must stay in step. A button's name is its prefix
// plus the level number, counted from 1.
const char* const kPrefixes[3] = {"StuntLevel", "RaceLevel", "DerbyLevel"};
const char* const kLists[3] = {"LevelSelectionPanel", "RaceLevelSelectionPanel",
                               "DerbyLevelSelectionPanel"};

// Shows a level list as the mode chooser's cards do, without the mode checks.
void showList(MainMenuManager* mm, int m) {
    // Opening the panel directly lets a test use the race and derby lists while their modes are
    // still locked.
    mm->ActivatePanel(engine::SceneManager::findPath(kLists[m]));
}

}  // namespace

TEST_F(MenuTest, FreshInstallOpensLevelOneAndOffersLevelTwoInEveryList) {
    startMenu();
    const int counts[3] = {mm->countLevelStunts, mm->countLevelRace, mm->countLevelDerby};
    const std::vector<engine::Ref<engine::GameObject>>* lists[3] = {
        &mm->ListLevelStunts, &mm->ListLevelRace, &mm->ListLevelDerby};
    int m = 0;
    for (auto* list : lists) {
        SCOPED_TRACE(kPrefixes[m]);
        // More than three levels are needed to see all three states, and other tests click level 4
        // of a list.
        ASSERT_GT(counts[m], 3);
        EXPECT_EQ(static_cast<int>(list->size()), counts[m]);
        for (int n = 1; n <= counts[m]; ++n) {
            const std::string name = kPrefixes[m] + std::to_string(n);
            LevelButton* b = level(kPrefixes[m], n);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->level, n);
            EXPECT_EQ(b->modeLevel, static_cast<ModeLevel>(m));
            // Levels count from 1 and the list from 0, so level n sits at index n - 1.
            EXPECT_EQ((*list)[static_cast<size_t>(n - 1)].get(), &b->gameObject());
            const StateLevel want = n == 1   ? StateLevel::Unlock
                                    : n == 2 ? StateLevel::WatchAds
                                             : StateLevel::Lock;
            EXPECT_EQ(b->stateLevel, want) << name;
            EXPECT_EQ(activeSelf(name + "/imgWatchAds"), n == 2) << name;
            EXPECT_EQ(activeSelf(name + "/imgLock"), n >= 3) << name;
            // The number is hidden on the offered level, where the video icon shows instead, but
            // its text is filled in on every button, as the next check shows.
            EXPECT_EQ(activeSelf(name + "/txtLevel"), n != 2) << name;
            EXPECT_EQ(text(name + "/txtLevel"), std::to_string(n));
        }
        ++m;
    }
    // Only the stunts are open.
    EXPECT_TRUE(activeSelf("modeLock1"));
    // Locks and try-out buttons are numbered the other way round from the modes: modeLock1 and
    // btnTrial1 belong to the derby (mode 2), modeLock2 and btnTrial2 to racing (mode 1).
    EXPECT_TRUE(activeSelf("modeLock2"));
    EXPECT_FALSE(activeSelf("btnTrial1"));
    EXPECT_FALSE(activeSelf("btnTrial2"));
}

TEST_F(MenuTest, VideoOnTheOfferedLevelOpensItAndOffersTheNextAtOnce) {
    startMenu();
    const std::string_view keys[3] = {GameManager::HighLevelStunt, GameManager::HighLevelRace,
                                      GameManager::HighLevelDerby};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(kPrefixes[m]);
        showList(mm, m);
        const std::string two = kPrefixes[m] + std::string("2");
        // A video that is not watched to the end changes nothing.
        videoEnds(engine::ScriptedOutcome::Skipped);
        // The outcome has to be scripted before the click that asks for the video, and deliver()
        // has to follow before the result is checked.
        click(two);
        deliver();
        EXPECT_EQ(level(kPrefixes[m], 2)->stateLevel, StateLevel::WatchAds);
        // The key must be absent, not just low: a skipped video writes nothing at all.
        EXPECT_FALSE(store().hasKey(keys[m]));
        videoEnds(engine::ScriptedOutcome::Finished);
        click(two);
        deliver();
        // The highest open level is stored, so 2 opens levels 1 and 2, offers 3 and leaves 4
        // locked.
        EXPECT_EQ(store().getInt(keys[m]), 2);
        EXPECT_EQ(level(kPrefixes[m], 2)->stateLevel, StateLevel::Unlock);
        EXPECT_TRUE(activeSelf(two + "/txtLevel"));
        EXPECT_FALSE(activeSelf(two + "/imgWatchAds"));
        EXPECT_EQ(level(kPrefixes[m], 3)->stateLevel, StateLevel::WatchAds);
        EXPECT_TRUE(activeSelf(kPrefixes[m] + std::string("3/imgWatchAds")));
        EXPECT_EQ(level(kPrefixes[m], 4)->stateLevel, StateLevel::Lock);
        // Clicking a locked level does nothing.
        click(kPrefixes[m] + std::string("4"));
        deliver();
        EXPECT_EQ(store().getInt(keys[m]), 2);
        EXPECT_FALSE(mm->loading());
    }
    // The last level of a list has no next one to offer.
    mm->UnlockNextLevel(0, mm->countLevelStunts);
    // Level -1 and, below, mode 7 lie outside the lists. These calls only have to return without
    // harm; no button state is checked after them.
    mm->UnlockNextLevel(0, -1);
    mm->UnlockNextLevel(7, 1);
    // Opening a second stunt level offers the try-outs of the locked modes.
    EXPECT_TRUE(activeSelf("btnTrial1"));
    EXPECT_TRUE(activeSelf("btnTrial2"));
}

TEST_F(MenuTest, StoredHighestLevelBelowOneStillOpensLevelOne) {
    // A negative value must act like an empty store: level 1 open and level 2 offered, rather than
    // no level open or a lower one offered.
    store().setInt(GameManager::HighLevelStunt, -3);
    startMenu();
    EXPECT_EQ(level("StuntLevel", 1)->stateLevel, StateLevel::Unlock);
    EXPECT_EQ(level("StuntLevel", 2)->stateLevel, StateLevel::WatchAds);
}

TEST_F(MenuTest, OpenStuntLevelLoadsTheGameBehindTheCover) {
    // A stored 3 opens levels 1 to 3, so the second click below lands on an open level too and is
    // turned away by the running load alone.
    store().setInt(GameManager::HighLevelStunt, 3);
    startMenu();
    seconds(0.2);
    showList(mm, 0);
    click("StuntLevel3");
    EXPECT_EQ(store().getInt(GameManager::CurrentLevel), 3);
    EXPECT_TRUE(mm->loading());
    frames(1);
    EXPECT_TRUE(activeSelf("LoadingPanel"));
    click("StuntLevel2");  // a second click while loading starts nothing more
    EXPECT_EQ(store().getInt(GameManager::CurrentLevel), 3);
    // The menu is still there about 0.9 s after the click and gone 0.2 s later, so the load
    // happens roughly one second after it was asked for.
    seconds(0.9);
    EXPECT_EQ(sceneName(), "MainMenu");
    seconds(0.2);
    EXPECT_EQ(sceneName(), "Game");
    // The instance is cleared along with the menu scene, so mm must not be used from here on.
    EXPECT_EQ(MainMenuManager::instance(), nullptr);
}

TEST_F(MenuTest, SceneMissingFromTheBuildLeavesTheMenuUsable) {
    // A stored 2 opens both racing and the derby, so a missing scene is the one thing that can
    // stop these levels.
    store().setInt(GameManager::ModeLocks, 2);
    store().setInt(GameManager::HighLevelRace, 2);
    startMenu();
    seconds(0.2);
    for (const char* button : {"RaceLevel1", "DerbyLevel1", "RaceLevel2"}) {
        SCOPED_TRACE(button);
        // The first letter picks the list: 'R' is the race list, anything else here the derby
        // list.
        showList(mm, button[0] == 'R' ? 1 : 2);
        click(button);
        EXPECT_TRUE(mm->loading());
        // Long enough for the load to be tried and fail. Each pass must clear the loading flag and
        // the cover, or the next click would be ignored.
        seconds(1.1);
        EXPECT_EQ(sceneName(), "MainMenu");
        EXPECT_FALSE(mm->loading());
        EXPECT_FALSE(activeSelf("LoadingPanel"));
    }
    // And a mode that exists still starts afterwards.
    showList(mm, 0);
    click("StuntLevel1");
    seconds(1.1);
    EXPECT_EQ(sceneName(), "Game");
}

TEST_F(MenuTest, LevelFourNeedsFiveStarsFromRatingGroupOne) {
    struct Case {
        int group;
        int fiveStars;
        bool starts;
    };
    // Group 1 without five stars gets the rating popup, group 1 with them starts, and group 2
    // starts without any.
    for (Case c : {Case{1, 0, false}, Case{1, 1, true}, Case{2, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " stars " << c.fiveStars);
        // Each case needs a fresh store and world, so the fixture is set up and torn down by hand
        // inside the loop. The framework also calls both once around the whole test, so they have
        // to bear being run twice in a row.
        SetUp();
        store().setInt(GameManager::RandomStartGame, c.group);
        store().setInt(GameManager::KeyEpRateStar, c.fiveStars);
        store().setInt(GameManager::HighLevelStunt, 5);
        store().setInt(GameManager::HighLevelDerby, 5);
        startMenu();
        seconds(0.2);
        // Stunts and derby are tried. The derby mode itself is still locked, which does not matter
        // because showList skips that check.
        for (int m : {0, 2}) {
            showList(mm, m);
            click(kPrefixes[m] + std::string("4"));
            // The level is stored before the rating gate is asked, so it reads 4 even when the
            // popup stops the start.
            EXPECT_EQ(store().getInt(GameManager::CurrentLevel), 4);
            EXPECT_EQ(mm->loading(), c.starts);
            EXPECT_EQ(activeSelf("popRate"), !c.starts);
            mm->onDisable();  // drop the started load, so the next list can be tried
            mm->DeactivatePanel(engine::SceneManager::findPath("popRate"));
        }
        TearDown();
    }
}

TEST_F(MenuTest, StuntLevelsEightAndNineNeedAStrongerCar) {
    struct Case {
        int level;
        std::vector<int> owned;
        int notice;  // car the notice names, or -1 when the level starts
    };
    // Level 8 needs a car numbered 2 or higher and level 9 one numbered 3 or higher. Owning only
    // car 2 is enough for level 8 but not for level 9, where the notice names car 3. A better car
    // such as 5 or 6 also counts.
    const Case cases[] = {
        {8, {}, 2}, {8, {1}, 2}, {8, {2}, -1}, {8, {5}, -1},
        {9, {}, 3}, {9, {2}, 3}, {9, {3}, -1}, {9, {6}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " cars " << c.owned.size());
        SetUp();
        store().setInt(GameManager::HighLevelStunt, 9);
        // An owned car is a key of "car" plus its number with the value 1.
        for (int car : c.owned) store().setInt("car" + std::to_string(car), 1);
        startMenu();
        seconds(0.2);
        showList(mm, 0);
        click("StuntLevel" + std::to_string(c.level));
        // The level is stored even when the notice stops it.
        EXPECT_EQ(store().getInt(GameManager::CurrentLevel), c.level);
        // A notice of -1 stands for no notice, so loading and the popup must be exact opposites in
        // each case.
        EXPECT_EQ(mm->loading(), c.notice < 0);
        EXPECT_EQ(activeSelf("popNotiUnlockCar"), c.notice >= 0);
        if (c.notice >= 0) {
            EXPECT_EQ(UIManager::instance()->levelCarNoticeUnlock, c.notice);
        }
        TearDown();
    }
}

TEST_F(MenuTest, NoticeButtonTakesThePlayerToTheGarageOnThatCar) {
    store().setInt(GameManager::HighLevelStunt, 9);
    startMenu();
    seconds(0.2);
    showList(mm, 0);
    // No car is stored, so level 9 is stopped with car 3 as the one it names; the button on the
    // notice has to open the garage on that same car.
    click("StuntLevel9");
    ASSERT_TRUE(activeSelf("popNotiUnlockCar"));
    click("HintPopNotiUnlockCar");
    frames(1);
    EXPECT_EQ(shownCar(), 3);
    EXPECT_FALSE(activeSelf("LevelSelectionPanel"));
    EXPECT_TRUE(activeSelf("MainMenuCar"));
    EXPECT_TRUE(mm->CameraScript->EnableTouch);
}

TEST_F(MenuTest, LevelThatCannotBeBuiltIsRefusedOnTheList) {
    // The check is static and outlives the menu, and the lambda set below refers to the local
    // list. The destructor removes it on every way out, including the early return of a failed
    // ASSERT.
    struct ClearCheck {
        ~ClearCheck() { MainMenuManager::setLevelCheck({}); }
    } clearCheck;
    std::vector<std::pair<std::string, int>> asked;
    MainMenuManager::setLevelCheck(
        [&asked](std::string_view scene, int n) -> std::optional<std::string> {
            asked.emplace_back(std::string(scene), n);
            // Level 2 is a stunt level and 4 the derby try-out's level, so one rule refuses both
            // ways of starting. The message is sample text and reads the same for both.
            if (n == 2 || n == 4) return "levels/stunt/level_02.json: coins[4].number: 9 is big";
            return std::nullopt;
        });
    // Levels 1 to 3 are open, so the level check alone can hold back level 2.
    store().setInt(GameManager::HighLevelStunt, 3);
    store().setInt(GameManager::ModeLocks, 2);
    startMenu();
    seconds(0.2);
    showList(mm, 0);
    engine::LogCapture log;
    click("StuntLevel2");
    // No cover, no load: the player is still on the list, told why.
    EXPECT_FALSE(mm->loading());
    frames(1);
    EXPECT_FALSE(activeSelf("LoadingPanel"));
    EXPECT_TRUE(activeSelf("LevelSelectionPanel"));
    ASSERT_FALSE(engine::Device::current().toasts().empty());
    EXPECT_EQ(engine::Device::current().toasts().back().text, MainMenuManager::kLevelRefusedToast);
    // The player sees a fixed toast, while the detailed reason goes to the log, once for each
    // refusal.
    EXPECT_EQ(log.count("levels/stunt/level_02.json: coins[4].number: 9 is big"), 1);
    // Waiting past the usual load time shows that no load was left pending behind the refusal.
    seconds(1.2);
    EXPECT_EQ(sceneName(), "MainMenu");
    // A try-out of a refused level is refused the same way.
    mm->ClickPlayTrial(2);
    EXPECT_FALSE(mm->loading());
    seconds(1.2);
    EXPECT_EQ(sceneName(), "MainMenu");
    // A level that builds still starts afterwards.
    showList(mm, 0);
    click("StuntLevel3");
    EXPECT_TRUE(mm->loading());
    seconds(1.2);
    EXPECT_EQ(sceneName(), "Game");
    const std::vector<std::pair<std::string, int>> want{
        {"Game", 2}, {"DerbyModeTrial", 4}, {"Game", 3}};
    // Three starts gave three questions in click order. The check is asked once per start, with
    // the scene that would be loaded, and not again when the load runs.
    EXPECT_EQ(asked, want);
}

TEST_F(MenuTest, TryOutsStartTheirLevelInTheTryOutScene) {
    struct Case {
        int mode;
        const char* scene;
        int level;
        Mode before, plays;  // the mode card shown last, and the mode the try-out runs in
    };
    // Each try-out is started from both of the other modes, because it must set its own mode
    // whatever card was shown last.
    for (Case c : {Case{1, "SecondModeTrial", 1, Mode::Stunts, Mode::Racing},
                   Case{1, "SecondModeTrial", 1, Mode::Derby, Mode::Racing},
                   Case{2, "DerbyModeTrial", 4, Mode::Stunts, Mode::Derby},
                   Case{2, "DerbyModeTrial", 4, Mode::Racing, Mode::Derby}}) {
        SCOPED_TRACE(c.scene);
        SetUp();
        // The try-out buttons appear once a second stunt level is open.
        store().setInt(GameManager::HighLevelStunt, 2);
        startMenu([&](GameManager& g) { g.currentMode = c.before; });
        seconds(0.2);
        mm->ActivatePanel(engine::SceneManager::findPath("modeSelection"));
        click(c.mode == 1 ? "btnTrial2" : "btnTrial1");
        EXPECT_EQ(store().getInt(GameManager::CurrentLevel), c.level);
        EXPECT_EQ(gm->currentMode, c.plays);
        seconds(1.1);
        EXPECT_EQ(sceneName(), c.scene);
        // Read again after the scene change, since the game manager must carry the mode into the
        // try-out.
        EXPECT_EQ(gm->currentMode, c.plays);
        TearDown();
    }
    // The loop's last pass tore the fixture down, so it is built again for the calls with modes
    // that have no try-out.
    SetUp();
    startMenu();
    gm->currentMode = Mode::Stunts;
    // Modes 0 and 3 lie on either side of the two that have a try-out. Neither call may load,
    // store a level or change the mode.
    mm->ClickPlayTrial(0);
    mm->ClickPlayTrial(3);
    EXPECT_FALSE(mm->loading());
    EXPECT_FALSE(store().hasKey(GameManager::CurrentLevel));
    EXPECT_EQ(gm->currentMode, Mode::Stunts);
}

TEST_F(MenuTest, RacingVideoAlsoOpensTheDerby) {
    startMenu();
    openGarage();
    click("PlayBTN");
    click("modeLock2");  // the race card's lock offers the video
    EXPECT_TRUE(activeSelf("PopUnlockMode"));
    EXPECT_TRUE(activeSelf("PopUnlockMode/Content/PageRace"));
    EXPECT_FALSE(activeSelf("PopUnlockMode/Content/PageDerby"));
    click("WatchAdsUnlockRacingMode");
    deliver();
    // The stored number is a level of unlocking: 1 opens the derby, 2 opens racing as well. That
    // is why both locks vanish here.
    EXPECT_EQ(store().getInt(GameManager::ModeLocks), 2);
    EXPECT_FALSE(activeSelf("modeLock1"));
    EXPECT_FALSE(activeSelf("modeLock2"));
    EXPECT_TRUE(active("RaceLevelSelectionPanel"));
    EXPECT_FALSE(activeSelf("PopUnlockMode"));
    EXPECT_FALSE(activeSelf("modeSelection"));
    EXPECT_EQ(gm->currentMode, Mode::Racing);
    // A derby video afterwards never closes racing again.
    mm->WatchAdsUnlockDerbyModeSuccess();
    // Unlocking the derby by itself stores 1, so a 2 that stays shows that the value is never
    // lowered by this call.
    EXPECT_EQ(store().getInt(GameManager::ModeLocks), 2);
    EXPECT_EQ(gm->currentMode, Mode::Derby);
}

TEST_F(MenuTest, DerbyVideoOpensOnlyTheDerby) {
    startMenu();
    openGarage();
    click("PlayBTN");
    // The card of a locked mode does not open its list, so the unlock has to come through the lock
    // and its video page.
    click("MoveRacingMode");  // locked: the popup instead of the list
    EXPECT_FALSE(active("RaceLevelSelectionPanel"));
    click("modeLock1");
    EXPECT_TRUE(activeSelf("PopUnlockMode/Content/PageDerby"));
    click("WatchAdsUnlockDerbyMode");
    deliver();
    EXPECT_EQ(store().getInt(GameManager::ModeLocks), 1);
    EXPECT_FALSE(activeSelf("modeLock1"));
    EXPECT_TRUE(activeSelf("modeLock2"));
    EXPECT_TRUE(active("DerbyLevelSelectionPanel"));
    EXPECT_EQ(gm->currentMode, Mode::Derby);
    // The stunt card needs no unlock.
    mm->ActivatePanel(engine::SceneManager::findPath("modeSelection"));
    click("MoveStuntMode");
    EXPECT_TRUE(active("LevelSelectionPanel"));
    EXPECT_EQ(gm->currentMode, Mode::Stunts);
}

TEST_F(MenuTest, SoundSettingDrivesTheMenuVolumes) {
    startMenu();
    EXPECT_TRUE(mm->CheckSound);
    EXPECT_FLOAT_EQ(mm->BackGroundMusic->volume, 0.8f);
    EXPECT_FLOAT_EQ(mm->ButtonClickSound->volume, 1.0f);
    EXPECT_TRUE(activeSelf("ImgSoundOn"));
    EXPECT_FALSE(activeSelf("ImgSoundOff"));
    mm->ControlSound();
    EXPECT_EQ(store().getInt(StoreKeys::SoundControl), 0);
    EXPECT_FLOAT_EQ(mm->BackGroundMusic->volume, 0.0f);
    EXPECT_FLOAT_EQ(mm->ButtonBackSound->volume, 0.0f);
    EXPECT_FALSE(activeSelf("ImgSoundOn"));
    EXPECT_TRUE(activeSelf("ImgSoundOff"));
    mm->ControlSound();
    EXPECT_EQ(store().getInt(StoreKeys::SoundControl), 1);
    EXPECT_FLOAT_EQ(mm->BackGroundMusic->volume, 0.8f);
}

TEST_F(MenuTest, UnknownStoredSoundValueLeavesTheVolumesAlone) {
    // Marks the first start as done, so the menu begins from the stored 5.
    store().setInt(StoreKeys::FirstTime, 1);
    store().setInt(StoreKeys::SoundControl, 5);
    startMenu();
    // Neither 0.8 for sound on nor 0 for sound off: a value other than 0 and 1 sets no volume.
    EXPECT_FLOAT_EQ(mm->BackGroundMusic->volume, 1.0f);
    // A toggle stores the negation of the stored value: 5 is "not 0", so it becomes 0.
    mm->ControlSound();
    EXPECT_EQ(store().getInt(StoreKeys::SoundControl), 0);
    EXPECT_FLOAT_EQ(mm->BackGroundMusic->volume, 0.0f);
    EXPECT_TRUE(activeSelf("ImgSoundOff"));
    mm->ControlSound();
    EXPECT_EQ(store().getInt(StoreKeys::SoundControl), 1);
    EXPECT_FLOAT_EQ(mm->BackGroundMusic->volume, 0.8f);
}

TEST_F(MenuTest, ControlSchemeTintsItsOption) {
    store().setInt(StoreKeys::Controls, 2);
    startMenu();
    EXPECT_EQ(mm->TiltControlsIMG->color, mm->colorSelect);
    EXPECT_EQ(mm->ButtonsControlIMG->color, mm->colorUnSelect);
    EXPECT_EQ(mm->SteeringControlsIMG->color, mm->colorUnSelect);
    EXPECT_FLOAT_EQ(mm->colorUnSelect.a, 0.3f);
    struct Case {
        const char* op;
        int stored;
        // Points at the manager's field, so the loop below can tell the chosen option from the
        // others by comparing addresses.
        engine::Ref<engine::Image>* selected;
    };
    for (Case c : {Case{"SetSteeringControls", 1, &mm->SteeringControlsIMG},
                   Case{"SettiltControls", 2, &mm->TiltControlsIMG},
                   Case{"SetButtonControls", 0, &mm->ButtonsControlIMG}}) {
        ASSERT_TRUE(mm->callOperation(c.op, {}));
        EXPECT_EQ(store().getInt(StoreKeys::Controls), c.stored);
        // All three tints are checked after each choice, since picking one option must also fade
        // the one picked before.
        for (auto* img : {&mm->SteeringControlsIMG, &mm->TiltControlsIMG, &mm->ButtonsControlIMG})
            EXPECT_EQ((*img)->color, img == c.selected ? mm->colorSelect : mm->colorUnSelect)
                << c.op;
    }
}

// Only the home page asks: Back in the garage goes back home first.
TEST_F(MenuTest, BackKeyAsksBeforeQuitting) {
    startMenu();
    seconds(0.2);
    // The first-start cards come first: Back closes each one, never asking over them.
    ASSERT_NE(engine::UiCard::topModal(), nullptr);
    // The limit of five keeps a card that refuses to close from looping forever; the ASSERT after
    // the loop then reports it.
    for (int i = 0; i < 5 && engine::UiCard::topModal(); ++i) {
        backKey();
        seconds(0.5);
        EXPECT_FALSE(activeSelf("ExitPanel"));
    }
    ASSERT_EQ(engine::UiCard::topModal(), nullptr);
    backKey();
    EXPECT_TRUE(activeSelf("ExitPanel"));
    EXPECT_FALSE(activeSelf("MainMenuPanel"));
    EXPECT_FALSE(activeSelf("upperPanel"));
    click("ExitNoClick");
    seconds(0.5);
    EXPECT_FALSE(activeSelf("ExitPanel"));
    EXPECT_TRUE(activeSelf("MainMenuPanel"));
    EXPECT_TRUE(activeSelf("upperPanel"));
    EXPECT_FALSE(device->quitRequested());
    openGarage();
    // The first Back leaves the garage for the home page without asking; a second one, from home,
    // opens the question.
    backKey();
    seconds(0.2);
    EXPECT_FALSE(activeSelf("ExitPanel"));
    EXPECT_FALSE(activeSelf("MainMenuCar"));
    EXPECT_TRUE(activeSelf("MainMenuPanel"));
    EXPECT_TRUE(activeSelf("upperPanel"));
    backKey();
    EXPECT_TRUE(activeSelf("ExitPanel"));
    click("ExitYesClick");
    EXPECT_TRUE(device->quitRequested());
}

TEST_F(MenuTest, EraseSwitchStartsTheMenuAsOnAFirstStart) {
    store().setInt(GameManager::TotalPoint, 9000);
    store().setInt(StoreKeys::FirstTime, 1);
    store().setInt("car4", 1);
    options.countLevelStunts = 12;
    startMenu([](GameManager&) {});
    // The switch is a scene setting; a scene that sets it erases before anything is read.
    mm->clearStoreOnStart = true;
    // The menu has already started once with the switch off, so start() is run again by hand with
    // it on. The 9000 points then become the 500 of a first start, and the owned car is gone.
    mm->start();
    EXPECT_EQ(store().getInt(GameManager::TotalPoint), 500);
    EXPECT_FALSE(store().hasKey("car4"));
}
