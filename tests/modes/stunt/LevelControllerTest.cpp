// The stunt controller's own run: the level and car it picks, the timer, the old-car weakening
// and warnings, pause and resume, and the camera-distance toggle.
#include <gtest/gtest.h>

#include <set>

#include "StuntFixture.h"

using engine::GameObject;

namespace stunt_test {
namespace {

// Plays the stunt scene through its controller and checks what the player would see. Apart from
// the sky test, which calls pickSky directly, the tests store a level and a car, load the scene
// with play, usually skip the intro, then step frames or press buttons. Results are read from the
// controller, the result panels, the global time scale and the settings store. Every load replaces
// gm and panels, so they must be read afresh after play or a restart. Settings outlive a load,
// which is why some loops drop the store between cases.
const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

using StuntControllerTest = StuntTest;

TEST_F(StuntControllerTest, EarlyLevelsShowUnlimitedAndNeverRunOut) {
    for (int level : {1, 2, 3}) {
        play(level);
        EXPECT_EQ(gm->TimeShow->text, "UNLIMITED") << level;
        skipIntro();
        // Level 2 runs 125 s, longer than the 120 s on the timer, so a clock that was secretly
        // running would have brought up the time-up panel. The other two levels only need a short
        // look.
        seconds(level == 2 ? 125 : 2);
        EXPECT_EQ(gm->TimeShow->text, "UNLIMITED") << level;
        EXPECT_FLOAT_EQ(gm->timer, 120.0f) << level;
        EXPECT_FALSE(panels.timeFinishedPanel->activeSelf()) << level;
        EXPECT_TRUE(gm->useTimer);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(StuntControllerTest, LevelFourCountsDownFromTwoMinutesTurnsRedAtFourteenAndTimesUp) {
    play(4);
    EXPECT_EQ(gm->TimeShow->text, "02:00") << "the intro shows the level's whole time";
    seconds(10);  // the intro does not count
    EXPECT_FLOAT_EQ(gm->timer, 120.0f);
    skipIntro();
    frames(1);
    EXPECT_EQ(gm->TimeShow->text, "01:59");
    EXPECT_EQ(gm->TimeShow->color, kGreen);

    // Counts the frames since the intro ended and starts at 1 for the frame already run above. The
    // second loop carries on with the same count, so both times are measured from the skip.
    int n = 1;
    std::string before;
    // The cap of 7000 frames is 140 s at 0.02 s a frame, beyond the whole two minutes, so a
    // display that never reaches the text fails the checks below instead of hanging the test.
    while (gm->TimeShow->text != "00:14" && n < 7000) {
        before = gm->TimeShow->text;
        EXPECT_EQ(gm->TimeShow->color, kGreen) << gm->TimeShow->text;
        frames(1);
        ++n;
    }
    // The text of the frame just before the switch. It shows that the display went straight from
    // 15 to 14 and that green was checked up to the last frame.
    EXPECT_EQ(before, "00:15");
    EXPECT_EQ(gm->TimeShow->color, kRed);
    // The display drops fractions, so 00:14 appears as soon as less than 15 s remain: 120 - 15 =
    // 105 s, or about 5250 frames. The tolerance allows two frames of rounding in the float timer.
    EXPECT_NEAR(n * 0.02, 105.0, 0.05);

    while (!panels.timeFinishedPanel->activeSelf() && n < 7000) {
        EXPECT_EQ(gm->TimeShow->color, kRed) << gm->TimeShow->text;
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n * 0.02, 120.0, 0.05) << "time-up once the time passes 0";
    EXPECT_EQ(gm->TimeShow->text, "00:00");
    EXPECT_FALSE(gm->useTimer);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(body()->isKinematic());
    EXPECT_FALSE(drivingControls->activeSelf());
    EXPECT_TRUE(panels.timeFinished->txtCountDown != nullptr);
    EXPECT_EQ(panels.timeFinished->txtCountDown->text, "5") << "the panel's countdown started";

    // A video not watched to the end leaves the run frozen.
    for (auto outcome : {engine::ScriptedOutcome::Skipped, engine::ScriptedOutcome::Failed,
                         engine::ScriptedOutcome::Unavailable}) {
        video->outcome = outcome;
        press(panels.timeFinishedPanel, "ExtraTimeBTN");
        frames(3);
        // The panel has to stay open after each of these outcomes, as the next pass presses its
        // button again.
        EXPECT_TRUE(panels.timeFinishedPanel->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_LE(gm->timer, 0.0f);
    }

    video->outcome = engine::ScriptedOutcome::Finished;
    // Time-up comes on the frame that takes the timer to zero or just below, so the extra minute
    // is added to this remainder and not to a clean 0.
    float left = gm->timer;
    press(panels.timeFinishedPanel, "ExtraTimeBTN");
    frames(1);
    EXPECT_FALSE(panels.timeFinishedPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(gm->useTimer);
    EXPECT_FALSE(body()->isKinematic());
    EXPECT_TRUE(drivingControls->activeSelf());
    // One frame has run since the reward. With a remainder of -0.02 the timer stands at -0.02 + 60
    // - 0.02 = 59.96, which the display cuts to 00:59.
    EXPECT_NEAR(gm->timer, left + 60.0f - 0.02f, 0.03f);
    EXPECT_EQ(gm->TimeShow->text, "00:59");
    EXPECT_EQ(gm->TimeShow->color, kGreen) << "more than 15 s left again";
}

TEST_F(StuntControllerTest, StoredLevelOrCarOutsideTheListsFallsBackToLevelOneAndCarZero) {
    struct Case {
        int level, car;
        int wantLevel, wantCar;
        const char* logged;
    };
    const int cars = static_cast<int>(CarBuilder::carTemplates().size());
    // Each row spoils one value and keeps the other valid, so a bad level must not disturb the
    // car, nor a bad car the level. 13 is the first level past the twelve records, and the car
    // count itself is the first index past the car list.
    const Case cases[] = {
        {0, 3, 1, 3, "CurrentLevel 0"},        {-4, 3, 1, 3, "CurrentLevel -4"},
        {13, 3, 1, 3, "CurrentLevel 13"},      {99, 3, 1, 3, "CurrentLevel 99"},
        {5, -1, 5, 0, "SelectedVehicle -1"},   {5, cars, 5, 0, "SelectedVehicle"},
        {5, 500, 5, 0, "SelectedVehicle 500"},
    };
    const std::string carZero = CarBuilder::carTemplates()[0].name();
    for (const Case& c : cases) {
        // Without this, a message from an earlier row could satisfy a later one: the row with the
        // car count looks only for "SelectedVehicle", which the -1 row has already logged.
        engine::Log::clearHistory();
        play(c.level, c.car);
        EXPECT_EQ(gm->currentLevel, c.wantLevel) << c.logged;
        // The records are indexed by level number, with an empty slot at 0, and are built
        // inactive. An active one therefore means that the controller switched on the level it
        // fell back to.
        EXPECT_TRUE(record()->gameObject().activeSelf()) << c.logged;
        EXPECT_TRUE(engine::Log::historyContains(c.logged)) << c.logged;
        ASSERT_NE(gm->Player, nullptr) << c.logged;
        if (c.wantCar == 0) {
            EXPECT_EQ(gm->Player->name(), carZero) << c.logged;
        }
        // The car has already been through a few physics frames and may have settled a little,
        // hence the wide tolerance.
        EXPECT_LT(distance(gm->Player->transform().position(), kSpawnAt), 0.5f) << c.logged;
        ASSERT_NE(car(), nullptr);
        EXPECT_EQ(car()->path.size(), static_cast<size_t>(kCheckpoints));
    }
}

TEST_F(StuntControllerTest, OlderCarsAreWeakenedOnLaterLevels) {
    struct Base {
        float speed, rpm;
    };
    // The unweakened values of each car, taken on level 1. Every play instantiates a new car, so
    // the divisions below never pile up from one case to the next.
    std::vector<Base> base;
    for (int c = 0; c < 4; ++c) {
        play(1, c);
        base.push_back({controller()->maxspeed(), controller()->maxEngineRpm()});
    }
    struct Case {
        int car, level;
        float speedDiv, rpmDiv;  // 0: a fixed cap instead
    };
    // The rows sit on both sides of each threshold: car 0 is divided by 2.5 from level 4, car 1 by
    // 3 from level 6, car 2 is capped from level 8, and car 3 keeps its values even on level 12.
    const Case cases[] = {
        {0, 3, 1, 1}, {0, 4, 2.5f, 2.5f}, {0, 12, 2.5f, 2.5f}, {1, 4, 1, 1},
        {1, 5, 1, 1}, {1, 6, 3, 3},       {1, 11, 3, 3},       {2, 7, 1, 1},
        {2, 8, 0, 0}, {2, 12, 0, 0},      {3, 12, 1, 1},
    };
    for (const Case& c : cases) {
        play(c.level, c.car);
        SCOPED_TRACE("car " + std::to_string(c.car) + " level " + std::to_string(c.level));
        const Base& b = base[static_cast<size_t>(c.car)];
        // Both divisors are 0 together in the capped rows, so testing one is enough, and it also
        // keeps the zero out of the divisions below.
        if (c.speedDiv == 0) {
            EXPECT_FLOAT_EQ(controller()->maxspeed(), 100.0f);
            EXPECT_FLOAT_EQ(controller()->maxEngineRpm(), 3200.0f);
        } else {
            EXPECT_FLOAT_EQ(controller()->maxspeed(), b.speed / c.speedDiv);
            EXPECT_FLOAT_EQ(controller()->maxEngineRpm(), b.rpm / c.rpmDiv);
        }
    }
}

TEST_F(StuntControllerTest, RespawnWarnsAboutOldCarsFromTheirLevels) {
    const std::string mighty =
        "THIS CAR IS TOO OLD TO PERFORM NEW STUNTS!\nBUY NEW MIGHTY CAR FROM MAIN MENU";
    const std::string beast =
        "THIS CAR IS TOO OLD TO PERFORM NEW STUNTS!\nBUY NEW BEAST CAR FROM MAIN MENU";
    struct Case {
        int car, level;
        std::string shown;  // empty: no warning
    };
    // Cars 0 and 1 are warned from level 8, car 2 from level 9 and car 3 not at all. These
    // thresholds are separate from the weakening ones: car 0 is already slower on level 4 but
    // hears nothing on level 7.
    const Case cases[] =
        {
            {0, 7, ""},      {0, 8, mighty},   {1, 7, ""},    {1, 8, mighty},
            {1, 12, mighty}, {2, 8, ""},       {2, 9, beast}, {2, 12, beast},
            {3, 12, ""},     {500, 8, mighty},  // a stored car outside the list drives car 0, and
                                                // is warned as car 0
        };
    for (const Case& c : cases) {
        play(c.level, c.car);
        SCOPED_TRACE("car " + std::to_string(c.car) + " level " + std::to_string(c.level));
        skipIntro();
        EXPECT_FALSE(gm->oldCarShowDialogue->activeSelf()) << "no warning before a respawn";
        driveInto("FallOut");
        EXPECT_EQ(gm->oldCarShowDialogue->activeSelf(), !c.shown.empty());
        if (!c.shown.empty()) {
            EXPECT_EQ(gm->oldcarText->text, c.shown);
        }
    }

    // A disabled controller does not listen: the respawn warns nobody.
    play(8, 1);
    skipIntro();
    gm->setEnabled(false);
    driveInto("FallOut");
    EXPECT_FALSE(gm->oldCarShowDialogue->activeSelf());
    // The respawn itself does not depend on the controller being enabled. No coin was taken, so
    // the car returns to checkpoint 0.
    EXPECT_LT(distance(gm->Player->transform().position(), checkpointPosition(0)), 0.05f);
    gm->setEnabled(true);
    moveCar(kSpawnAt);
    frames(1);
    driveInto("FallOut");
    EXPECT_TRUE(gm->oldCarShowDialogue->activeSelf());
}

TEST_F(StuntControllerTest, PauseFreezesAndMutesResumeRestoresAndAppliesTheChosenControls) {
    store().setInt("SoundControl", 1);
    store().setInt("Controls", 0);
    play(5);
    skipIntro();
    EXPECT_FLOAT_EQ(gm->BackGroundMusic->volume, 0.8f);
    EXPECT_FALSE(engine::CarSettings::shared().useSteeringWheel);

    gm->PauseButton(pausePanel);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FALSE(drivingControls->activeSelf());
    float t = gm->timer;
    // Frames keep running here, but with the time scale at 0 they add no game time.
    seconds(3);
    EXPECT_FLOAT_EQ(gm->timer, t) << "the timer stands while paused";

    // Steering wheel chosen in the pause menu: tinted now, in force at resume.
    gm->SetSteeringControls();
    EXPECT_EQ(store().getInt("Controls"), 1);
    EXPECT_EQ(gm->SteeringControlsIMG->color, gm->colorSelect);
    EXPECT_EQ(gm->ButtonsControlIMG->color, gm->colorUnSelect);
    // The choice is stored at once, yet the car's shared settings stay as they were until the
    // resume applies them.
    EXPECT_FALSE(engine::CarSettings::shared().useSteeringWheel);

    gm->ResumeButton(pausePanel);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(drivingControls->activeSelf());
    EXPECT_TRUE(engine::CarSettings::shared().useSteeringWheel);
    EXPECT_FALSE(engine::CarSettings::shared().useTilt);
    EXPECT_TRUE(gm->useSteeringWheel);
    EXPECT_FLOAT_EQ(gm->BackGroundMusic->volume, 0.5f) << "a resume re-applies the sound";
    // The resume alone does not move the timer; it takes a frame of running time before it can
    // fall below the paused value.
    frames(1);
    EXPECT_LT(gm->timer, t);

    // Tilt, then a pause hides the wheel control again.
    gm->PauseButton(pausePanel);
    // The stored choice is still the wheel at this point, so it is the pause itself that switches
    // it off.
    EXPECT_FALSE(engine::CarSettings::shared().useSteeringWheel);
    gm->SettiltControls();
    gm->ResumeButton(pausePanel);
    EXPECT_FALSE(engine::CarSettings::shared().useSteeringWheel);
    EXPECT_TRUE(engine::CarSettings::shared().useTilt);
}

TEST_F(StuntControllerTest, CameraToggleSelectsTheFarViewFirstThenTheNearOne) {
    play(2);
    skipIntro();
    gm->camAngleChange();
    EXPECT_FLOAT_EQ(gm->cameraScript->distance(), 8.0f);
    EXPECT_FLOAT_EQ(gm->cameraScript->height(), 4.0f);
    gm->camAngleChange();
    EXPECT_FLOAT_EQ(gm->cameraScript->distance(), 2.16f);
    EXPECT_FLOAT_EQ(gm->cameraScript->height(), 1.8f);
    gm->camAngleChange();
    EXPECT_FLOAT_EQ(gm->cameraScript->distance(), 8.0f);
    // A new level starts with the far view next again.
    gm->RestartLevel();
    frames(2);
    // The last toggle before the restart chose the far view, so a state carried over would give
    // the near one, 2.16, here.
    gm->camAngleChange();
    EXPECT_FLOAT_EQ(gm->cameraScript->distance(), 8.0f);
}

// The sky of a level is drawn from the owned ones: the two free skies, and a bought one too.
TEST_F(StuntControllerTest, TheSkyIsDrawnFromTheFreeAndTheBoughtSkies) {
    struct Case {
        std::vector<int> bought;
        std::set<int> drawn;
    };
    // The last row stores a sky that pickSky(5) must ignore: index 7 adds nothing to the two free
    // skies, while 2 and 4 in the rows above do.
    const Case cases[] = {{{}, {0, 1}}, {{2}, {0, 1, 2}}, {{2, 4}, {0, 1, 2, 4}}, {{7}, {0, 1}}};
    for (const Case& c : cases) {
        // Drops the purchases of the row before; otherwise skies 2 and 4 would still be owned in
        // the last row.
        engine::SettingsStore::setGlobal(nullptr);
        for (int i : c.bought) store().setInt("Skybox" + std::to_string(i), 1);
        std::set<int> drawn;
        // The draw is random, so it is repeated until a missing sky cannot be put down to chance:
        // with four equally likely skies, 200 draws miss a given one with a probability of 0.75 to
        // the power 200.
        for (int i = 0; i < 200; ++i) drawn.insert(IngameManager::pickSky(5));
        EXPECT_EQ(drawn, c.drawn) << c.bought.size() << " bought";
    }
}

// Giving up marks the failure for the ads from level 2 on, never on level 1.
TEST_F(StuntControllerTest, GivingUpMarksTheFailureFromLevelTwoOn) {
    for (int level : {1, 2, 5}) {
        // Has to come before play, which writes the level, the car and the tutorial mark into the
        // store. A fresh store also keeps the mark left by level 2 from passing for that of level
        // 5.
        engine::SettingsStore::setGlobal(nullptr);
        play(level);
        skipIntro();
        frames(2);
        gm->LevelFail();
        if (level == 1)
            EXPECT_FALSE(store().hasKey("LvlFailedAdCallDB")) << level;
        else
            EXPECT_EQ(store().getInt("LvlFailedAdCallDB"), 1) << level;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// The panels' way to the menu asks the menu for one interstitial; the way to the mode list not.
TEST_F(StuntControllerTest, OnlyTheLoadSceneWayBackAsksTheMenuForAnInterstitial) {
    play(2);
    // Cleared by hand so that a true value can only come from the calls below. It needs no second
    // reset before LoadScene, as the first way back has just been shown to leave it false.
    manager->checkShowAdsBackMenu = false;
    gm->modeSelectionClick();
    EXPECT_FALSE(manager->checkShowAdsBackMenu);
    EXPECT_EQ(store().getInt("modeselection"), 1);
    play(2);
    gm->LoadScene("MainMenu");
    EXPECT_TRUE(manager->checkShowAdsBackMenu);
}

}  // namespace
}  // namespace stunt_test
