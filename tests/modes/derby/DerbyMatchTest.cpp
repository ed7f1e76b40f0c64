// The derby match controller over the small fixture: set-up, the countdown, chances, wrecks and
// their messages, the end of the match, the reward, the try-out and the rocket stock.
#include "DerbyFixture.h"
#include "modes/derby/Rocket.h"
#include "platform/audio/AudioSource.h"

using namespace derby_test;

TEST_F(DerbyFixture, SetUpSpawnsFrozenCarsWithPanelsAndCounters) {
    // Layer-collision flags live in static physics state and outlast a scene. Setting this one
    // first makes the check below meaningful, since the derby's own set-up has to clear it.
    engine::Physics::ignoreLayerCollision(8, 10, true);  // as the race left it
    play(1);
    refresh();
    // An ASSERT, because the loop below indexes opponents 0 to 2 and a shorter list must end the
    // test here.
    ASSERT_EQ(opponents.size(), 3u);
    EXPECT_FALSE(engine::Physics::getIgnoreLayerCollision(8, 10));
    EXPECT_EQ(gm->Player->name(), "Player");
    EXPECT_TRUE(gm->Player->compareTag("Player"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(opponents[static_cast<size_t>(i)]->name(), "opponent Car" + std::to_string(i));
        ASSERT_TRUE(gm->positionpanel[static_cast<size_t>(i)]);
        EXPECT_EQ(gm->positionpanel[static_cast<size_t>(i)]->name(),
                  "PositionPanel " + std::to_string(i));
        EXPECT_NE(opponent(i)->healthImage, nullptr);
        auto* cc = opponents[static_cast<size_t>(i)]->getComponent<engine::CarController>();
        // The cars exist but take no input yet. Control comes with the START text of the
        // countdown, so a test that needs moving cars must get past it first.
        EXPECT_FALSE(cc->controlInput());
    }
    EXPECT_FALSE(gm->Player->getComponent<engine::CarController>()->controlInput());
    EXPECT_EQ(gm->CarsLeftText->text, "3");
    EXPECT_EQ(gm->ChancesLeftText->text, "2");
    EXPECT_EQ(gm->textNumberRocket->text, "1");
    EXPECT_FALSE(gm->btnRocket->interactable);
    EXPECT_FALSE(gm->startGame);
}

TEST_F(DerbyFixture, CountdownTextsComeOneASecondAndReleaseTheCarsAtStart) {
    play(1);
    gm->startTheRace();
    EXPECT_FALSE(gm->startingPopup->activeSelf());
    // Each row is sampled about 0.1 s to one side of a change: at 0.9 s the text is still empty,
    // at 1.1 s it reads " 3 ". Release and match start have separate columns because the cars get
    // control at START, one second before startGame turns true.
    struct Step {
        double at;
        const char* text;
        bool released;
        bool started;
    } steps[] = {{0.9, "", false, false},       {1.1, " 3 ", false, false},
                 {2.1, " 2 ", false, false},    {3.1, " 1 ", false, false},
                 {4.1, " START ", true, false}, {5.1, "  ", true, true}};
    double now = 0;
    for (const Step& s : steps) {
        // The table holds times since the countdown began, while seconds() takes a duration, so
        // only the difference is run: 2.1 - 1.1 gives 1.0 s.
        seconds(s.at - now);
        now = s.at;
        // The comparison is exact, padding included. The last text is two spaces, not an empty
        // string.
        EXPECT_EQ(centre(), s.text) << "at " << s.at;
        EXPECT_EQ(gm->Player->getComponent<engine::CarController>()->controlInput(), s.released)
            << "at " << s.at;
        EXPECT_EQ(gm->startGame, s.started) << "at " << s.at;
    }
    EXPECT_TRUE(gm->btnRocket->interactable);
}

TEST_F(DerbyFixture, TimerShowsMinutesAndSecondsGreenThenRedAtFourteen) {
    play(1);
    startMatch();
    EXPECT_EQ(gm->TimeShow->text, "01:59");
    EXPECT_EQ(gm->TimeShow->color, glm::vec4(0, 1, 0, 1));
    // One second off 15.2 leaves about 14.2, shown as 00:14 and in red. The extra 0.2 keeps the
    // value away from a whole second, where a small frame error would change the text.
    gm->timer = 15.2f;
    seconds(1.0);
    EXPECT_EQ(gm->TimeShow->text, "00:14");
    EXPECT_EQ(gm->TimeShow->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(DerbyFixture, TimeOutFreezesAndAWatchedVideoGivesSixtySeconds) {
    play(1);
    startMatch();
    // Writing the timer directly reaches the time-out without playing the match through.
    gm->timer = 0.05f;
    frames(5);
    EXPECT_TRUE(gm->timeFinishedPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gm->ExtraTimeBTN();
    // The video's reward arrives some frames later, so the loop steps until the time scale leaves
    // 0. The cap of 20 turns a reward that never comes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 20 && engine::Time::timeScale() == 0.0f; ++i) frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm->timeFinishedPanel->activeSelf());
    // A lower bound rather than exactly 60, because the clock may have run for a frame or so since
    // the reward.
    EXPECT_GT(gm->timer, 59.0f);
    EXPECT_TRUE(gm->useTimer);
}

TEST_F(DerbyFixture, TwoFallsPutTheCarBackThenTheThirdLosesTheMatch) {
    play(1);
    startMatch();
    glm::vec3 start = gm->spawnPoint->position();
    // The match begins with two chances, so these calls leave 1 and then 0, and the car is still
    // put back at 0. Only the next call, which finds none left, ends the match.
    for (int chances : {1, 0}) {
        // Moved well away from the spawn point first, so that the distance check shows playerHit()
        // brought the car back.
        gm->Player->transform().setPosition({15, -3, 15});
        gm->playerHit();
        EXPECT_EQ(gm->TotalChancesleft, chances);
        EXPECT_EQ(gm->ChancesLeftText->text, std::to_string(chances));
        EXPECT_LT(glm::length(gm->Player->transform().position() - start), 0.01f);
        EXPECT_FALSE(gm->GameFinished);
    }
    gm->playerHit();
    EXPECT_TRUE(gm->GameFinished);
    EXPECT_EQ(centre(), "Vehicle Destroyed");
    EXPECT_EQ(gm->StartRaceText->color, glm::vec4(1, 0, 0, 1));
    // The fail panel is still shut at 1.4 s and open at 1.6 s. The message is cleared separately
    // and is gone by 2.1 s, with the panel already up.
    seconds(1.4);
    EXPECT_FALSE(gm->MissionFailPanel->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(gm->MissionFailPanel->activeSelf());
    EXPECT_EQ(store().getInt("LvlFailedAdCallDB", 0), 1);
    seconds(0.5);
    EXPECT_EQ(centre(), "");
}

TEST_F(DerbyFixture, OpponentDestroyedShowsTwoSecondsAndAnEarlierWreckClearsALaterMessage) {
    play(1);
    startMatch();
    refresh();
    gm->RemoveCar(opponents[0]);
    EXPECT_EQ(centre(), "Opponent Destroyed");
    EXPECT_EQ(gm->StartRaceText->fontSize, 34);
    EXPECT_EQ(gm->CarsLeftText->text, "2");
    seconds(1.5);
    gm->RemoveCar(opponents[1]);  // 1.5 s after the first
    EXPECT_EQ(centre(), "Opponent Destroyed");
    // This makes 2.1 s since the first wreck but only 0.6 s since the second. The second message
    // does not restart the first one's two seconds, so it is cleared early.
    seconds(0.6);  // the first wreck's 2 s are up
    EXPECT_EQ(centre(), "");
    EXPECT_EQ(gm->CarsLeftText->text, "1");
    EXPECT_FALSE(gm->GameFinished);
    // Removing the last opponent finishes the match at once, but the complete panel waits: it is
    // shut after 2.9 s and open after 3.1 s.
    gm->RemoveCar(opponents[2]);
    EXPECT_TRUE(gm->GameFinished);
    seconds(2.9);
    EXPECT_FALSE(gm->MissionCompletePanel->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
}

TEST_F(DerbyFixture, WinPaysFiveHundredPlusCoinsOnceOrTripledAfterAVideo) {
    // A known starting total lets the later checks tell a reward that was paid from one that was
    // only shown.
    store().setInt(GameManager::TotalPoint, 1000);
    play(1);
    startMatch();
    refresh();
    UIGamePlay::instance()->pointsGamePlay = 100;
    for (auto* c : opponents) gm->RemoveCar(c);
    seconds(3.1);
    // 500 for the win plus the 100 coins gives 600. The total still reads 1000, because nothing is
    // paid in until the player picks how to collect.
    EXPECT_EQ(gm->points, 600);
    EXPECT_EQ(gm->TotalPoints->text, "1000");
    // Winning arena 1 stores 2, which unlocks the next arena.
    EXPECT_EQ(store().getInt(GameManager::HighLevelDerby, 0), 2);
    EXPECT_EQ(store().getInt("LvlCompleteAdCallDB", 0), 1);
    EXPECT_TRUE(gm->NextBTN->activeSelf());
    gm->WatchAdsX2Reward();
    // Waits for the stored total to move off 1000, for at most 30 frames. The video triples the
    // whole 600, coins included, so 1800 is added.
    for (int i = 0; i < 30 && store().getInt(GameManager::TotalPoint, 0) == 1000; ++i) frames(1);
    EXPECT_EQ(store().getInt(GameManager::TotalPoint, 0), 1000 + 1800);
    EXPECT_FALSE(gm->buttonBot1->activeSelf());
    EXPECT_TRUE(gm->buttonBot2->activeSelf());
}

TEST_F(DerbyFixture, WinningTheLastArenaHidesNextAndKeepsTheUnlock) {
    // Arena 2 is the last one here and is already unlocked, so the win must leave the stored value
    // at 2 and not raise it to 3.
    store().setInt(GameManager::HighLevelDerby, 2);
    play(2);
    startMatch();
    refresh();
    for (auto* c : opponents) gm->RemoveCar(c);
    seconds(3.1);
    EXPECT_FALSE(gm->NextBTN->activeSelf());
    EXPECT_EQ(store().getInt(GameManager::HighLevelDerby, 0), 2);
    gm->CollectReward();
    // No coins were collected and no total was stored before, so the untripled reward leaves
    // exactly 500.
    EXPECT_EQ(store().getInt(GameManager::TotalPoint, 0), 500);
}

TEST_F(DerbyFixture, TryOutWinLeavesUnlockAndAdKeysUntouched) {
    play(1, true);
    startMatch();
    refresh();
    for (auto* c : opponents) gm->RemoveCar(c);
    seconds(3.1);
    EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
    // hasKey() is asked instead of getInt(), since a default value could not show whether the
    // try-out had written the key.
    EXPECT_FALSE(store().hasKey(GameManager::HighLevelDerby));
    EXPECT_FALSE(store().hasKey("LvlCompleteAdCallDB"));
    EXPECT_TRUE(gm->NextBTN->activeSelf());
}

TEST_F(DerbyFixture, ALaterWinOverridesALoss) {
    play(1);
    startMatch();
    refresh();
    gm->MissionFail();
    // The win comes 0.5 s after the loss, before the fail panel is due at about 1.5 s.
    seconds(0.5);
    for (auto* c : opponents) gm->RemoveCar(c);
    // Two seconds after the loss the fail panel would have been open, so finding it shut shows
    // that the win called it off.
    seconds(1.5);
    EXPECT_FALSE(gm->MissionFailPanel->activeSelf());
    seconds(1.6);
    EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
    EXPECT_FALSE(gm->MissionFailPanel->activeSelf());
}

TEST_F(DerbyFixture, AWreckAfterTheWinLeavesTheWinStanding) {
    play(1);
    startMatch();
    refresh();
    for (auto* c : opponents) gm->RemoveCar(c);
    seconds(0.5);
    // The reverse order: the loss is reported 0.5 s after the win and must leave no panel, message
    // or stored key behind.
    gm->MissionFail();
    seconds(1.5);
    EXPECT_FALSE(gm->MissionFailPanel->activeSelf());
    EXPECT_NE(gm->StartRaceText->text, "Vehicle Destroyed");
    EXPECT_FALSE(store().hasKey("LvlFailedAdCallDB"));
    // 0.5 + 1.5 + 1.1 makes 3.1 s since the win, so the complete panel opens on its usual
    // schedule, undelayed by the late wreck.
    seconds(1.1);
    EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
    EXPECT_EQ(store().getInt(GameManager::HighLevelDerby, 0), 2);
}

TEST_F(DerbyFixture, RocketTargetIsTheWeakestAndTheEarliestOnTies) {
    play(1);
    startMatch();
    refresh();
    opponent(0)->Health = 30;
    // Cars 1 and 2 tie at 20 and the earlier one is chosen. A search that also accepted equal
    // health would end on car 2.
    opponent(1)->Health = 20;
    opponent(2)->Health = 20;
    EXPECT_EQ(gm->GetCarAITarget(), opponents[1]);
    opponent(2)->Health = 10;
    EXPECT_EQ(gm->GetCarAITarget(), opponents[2]);
}

TEST_F(DerbyFixture, FiringSpendsTheStockThenOpensThePopup) {
    play(1);
    startMatch();
    gm->ClickButtonRocket();
    EXPECT_EQ(gm->numberRocket, 0);
    EXPECT_EQ(gm->textNumberRocket->text, "0");
    EXPECT_FALSE(gm->popRocket->activeSelf());
    EXPECT_EQ(engine::SceneManager::findObjectsOfType<Rocket>().size(), 1u);
    // The single starting rocket is spent, so this press opens the popup instead of firing.
    gm->ClickButtonRocket();
    EXPECT_TRUE(gm->popRocket->activeSelf());
    gm->WatchAdsGetRocketPopup();
    for (int i = 0; i < 30 && gm->numberRocket == 0; ++i) frames(1);
    // The popup's video adds two rockets to an empty stock, and EarnRocket() then adds one more,
    // giving 3.
    EXPECT_EQ(gm->numberRocket, 2);
    EXPECT_FALSE(gm->popRocket->activeSelf());
    gm->EarnRocket();
    EXPECT_EQ(gm->textNumberRocket->text, "3");
}

TEST_F(DerbyFixture, StartingPopupVideoAddsTwoRocketsAndStartsTheCountdown) {
    play(1);
    gm->WatchAdsGetRocket();
    for (int i = 0; i < 30 && gm->numberRocket == 1; ++i) frames(1);
    // One rocket at the start plus two from the video. The reward also closes the popup and begins
    // the countdown itself, so the test never calls startTheRace().
    EXPECT_EQ(gm->numberRocket, 3);
    EXPECT_FALSE(gm->startingPopup->activeSelf());
    seconds(5.2);
    EXPECT_TRUE(gm->startGame);
}

TEST_F(DerbyFixture, NextOnTheFourthArenaAsksForARatingFirst) {
    play(1);
    gm->currentLevel = 3;
    store().setInt(GameManager::RandomStartGame, 1);
    // With no rating stored, this call starts no scene load and leaves the stored level at 1. Once
    // KeyEpRateStar is 1, the same call goes through and stores 3 + 1 = 4.
    gm->NextLevel();
    EXPECT_FALSE(engine::SceneManager::loadPending());
    EXPECT_EQ(store().getInt(GameManager::CurrentLevel, 0), 1);
    store().setInt(GameManager::KeyEpRateStar, 1);
    gm->NextLevel();
    EXPECT_EQ(store().getInt(GameManager::CurrentLevel, 0), 4);
}

TEST_F(DerbyFixture, CameraButtonFlipsBetweenFarAndNear) {
    play(1);
    gm->camAngleChange();
    EXPECT_FLOAT_EQ(gm->cameraScript->distance(), 8);
    EXPECT_FLOAT_EQ(gm->cameraScript->height(), 4);
    // A second press returns to the near view, so there are two settings and no third.
    gm->camAngleChange();
    EXPECT_FLOAT_EQ(gm->cameraScript->distance(), 2.16f);
    EXPECT_FLOAT_EQ(gm->cameraScript->height(), 1.8f);
}

TEST_F(DerbyFixture, HealthPickupsWaitTheirTimeAndNeverStandTwoOnASpot) {
    play(1);
    startMatch();
    EXPECT_EQ(gm->healthStanding(), 0);
    seconds(4.0);  // 5 s after the cars were released
    EXPECT_EQ(gm->healthStanding(), 1);
    // One pickup already stands, so six more requests would make seven. The count stops at 3 and
    // the surplus calls add nothing.
    for (int i = 0; i < 6; ++i) gm->SpawnHealthNow();
    EXPECT_EQ(gm->healthStanding(), 3);
    auto pickups = engine::SceneManager::findAllWithTag("life");
    ASSERT_EQ(pickups.size(), 3u);
    for (size_t a = 0; a < pickups.size(); ++a)
        for (size_t b = a + 1; b < pickups.size(); ++b)
            EXPECT_GT(glm::length(pickups[a]->transform().position() -
                                  pickups[b]->transform().position()),
                      1.0f);
}

TEST_F(DerbyFixture, SoundOffMutesEveryCarsCrashUntilItIsOnAgain) {
    // Stored before play(), so the cars have to pick the setting up as the scene is set up.
    store().setInt("SoundControl", 0);
    play(1);
    refresh();
    ASSERT_EQ(opponents.size(), 3u);
    std::vector<engine::AudioSource*> fx{player()->crashSound};
    for (int i = 0; i < 3; ++i) fx.push_back(opponent(i)->crashSound);
    for (engine::AudioSource* s : fx) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->mute) << s->gameObject().name();
    }
    // One call from the off state has to reach the opponents' sources as well as the player's.
    gm->ControlSound();
    for (engine::AudioSource* s : fx) EXPECT_FALSE(s->mute) << s->gameObject().name();
}

// The rocket card (opened with no rocket left) covers the pedals: the match stands still while
// it is up, and goes on however it is closed (its CLOSE button, the Back key, a watched video).
TEST_F(DerbyFixture, TheRocketCardStopsTheMatchUntilItCloses) {
    enum class Close { Button, BackKey, Video };
    // Each way of closing gets a freshly played match, so nothing carries over from the previous
    // one. The trace prints 0, 1 or 2 for Button, BackKey or Video.
    for (Close how : {Close::Button, Close::BackKey, Close::Video}) {
        SCOPED_TRACE(static_cast<int>(how));
        play(1);
        startMatch();
        // An empty stock makes the click open the card instead of firing.
        gm->numberRocket = 0;
        engine::GameObject* rocketButton = &gm->btnRocket->gameObject();
        ASSERT_TRUE(gm->btnRocket->click());
        ASSERT_TRUE(gm->popRocket->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // activeInHierarchy() is also false when a parent is switched off, so the check holds
        // whether the button or its panel was hidden.
        EXPECT_FALSE(rocketButton->activeInHierarchy());  // the in-match controls are hidden
        const float left = gm->timer;
        const glm::vec3 at = gm->Player->transform().position();
        seconds(1.0);
        EXPECT_FLOAT_EQ(gm->timer, left);
        EXPECT_LT(glm::distance(gm->Player->transform().position(), at), 0.01f);
        switch (how) {
            case Close::Button:
                ASSERT_TRUE(gm->popRocket->findChild("Content")
                                ->findChild("CloseRocketPopup")
                                ->getComponent<engine::Button>()
                                ->click());
                break;
            case Close::BackKey:
                gm->BackKey();
                break;
            case Close::Video:
                gm->WatchAdsGetRocketPopup();
                for (int i = 0; i < 200 && gm->numberRocket == 0; ++i) frames(1);
                EXPECT_EQ(gm->numberRocket, 2);
                break;
        }
        EXPECT_FALSE(gm->popRocket->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(rocketButton->activeInHierarchy());
        // The Back key is used up by closing the card and must not open the pause panel as well.
        EXPECT_FALSE(gm->pausePanel->activeSelf());
        seconds(1.0);
        // After one second of play the timer must have dropped by more than 0.9. The spare tenth
        // allows for frame rounding.
        EXPECT_LT(gm->timer, left - 0.9f);
    }
}

// Closing the card plays on only what the card stopped: on the starting card, before the
// countdown, Back closes it and the in-match controls stay hidden until the start.
TEST_F(DerbyFixture, TheRocketCardBeforeTheStartLeavesTheControlsHidden) {
    play(1);
    // Opened directly, because the rocket button cannot be pressed before the countdown has ended.
    gm->ActivatePanel(gm->popRocket);
    gm->BackKey();
    EXPECT_FALSE(gm->popRocket->activeSelf());
    EXPECT_FALSE(gm->btnRocket->gameObject().activeInHierarchy());
    EXPECT_FALSE(gm->startGame);
}
