// The race controller's rules with numbers: the starting lights and the grid hold, the race
// order and finish positions, the reward table, the pause-ad markers, the try-out's untouched
// keys, time-up with extra time, the give-up without lives, and the layers of the race cars.
#include <gtest/gtest.h>

#include "RaceFixture.h"

namespace race_test {
namespace {

using RaceControllerTest = RaceTest;

// The times are read from the engine clock rather than counted from scene load, so the race has to
// be the first thing the test plays. The loop steps frame by frame up to a sample time and then
// compares the whole state of the start with what is expected at that moment.
TEST_F(RaceControllerTest, LightsTurnRedOneByOneThenGreenAndHoldTheGridUntilThen) {
    play(1);
    // Every car pushes against the grid's hold from the first frame on.
    engine::Autopilot::of(*race->Player)->hold(1, 0);
    // The grid positions are taken before any sample, so creep under full throttle shows up as a
    // difference from them.
    std::vector<float> z;
    for (engine::GameObject* car : race->AICar) z.push_back(car->transform().position().z);
    float playerZ = race->Player->transform().position().z;
    // The samples sit 0.05 s either side of a change: the first red comes between 2.45 and 2.55,
    // the second between 3.45 and 3.55, and the third is on by 4.55. At 5.45 there are still three
    // reds and no green, and the loop after the table steps on to 5.55 for the green.
    struct Step {
        double at;
        int red;
        bool green;
    } steps[] = {{0.9, 0, false},  {1.1, 0, false},  {2.45, 0, false}, {2.55, 1, false},
                 {3.45, 1, false}, {3.55, 2, false}, {4.55, 3, false}, {5.45, 3, false}};
    for (const Step& s : steps) {
        while (engine::Time::time() < s.at) frames(1);
        int red = 0;
        // The comparison yields 0 or 1, so the sum is the number of lamps showing the red sprite.
        for (auto* l : race->Lights) red += l->sprite == race->RedLight;
        EXPECT_EQ(red, s.red) << "at " << s.at;
        EXPECT_EQ(race->raceStarted, s.green) << "at " << s.at;
        // The samples at 0.9 and 1.1 straddle the moment the panel comes up, which is well before
        // the first red.
        EXPECT_EQ(race->LightsPanel->activeSelf(), s.at > 1.0) << "at " << s.at;
        EXPECT_NEAR(race->Player->transform().position().z, playerZ, 1e-3) << "at " << s.at;
        for (size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(race->AICar[i]->transform().position().z, z[i], 1e-3) << "at " << s.at;
        EXPECT_FALSE(race->controlButtons->activeSelf()) << "at " << s.at;
        // The lights are not race time: the clock shows the level's whole time until green.
        EXPECT_FLOAT_EQ(race->timer, 90) << "at " << s.at;
        EXPECT_EQ(race->TimeShow->text, "01:30") << "at " << s.at;
    }
    while (engine::Time::time() < 5.55) frames(1);
    EXPECT_TRUE(race->raceStarted);
    for (auto* l : race->Lights) EXPECT_EQ(l->sprite, race->GreenLight);
    EXPECT_TRUE(race->controlButtons->activeSelf());
    seconds(2);
    // The clock starts at green, about 5.5 s. Stepping to 5.55 and then running 2 s gives 2.05 s
    // of race time, so about 87.95 is left.
    EXPECT_NEAR(race->timer, 90 - 2.05, 0.1);
    EXPECT_LT(race->Player->transform().position().z, playerZ - 3);  // off along -Z
    for (size_t i = 0; i < z.size(); ++i)
        EXPECT_LT(race->AICar[i]->transform().position().z, z[i] - 3) << i;
    // This brings the time to about 3.5 s after green, well past the 2.2 s at which the panel
    // goes.
    seconds(1.5);
    EXPECT_FALSE(race->LightsPanel->activeSelf());  // 1 s + 1.2 s after green
}

TEST_F(RaceControllerTest, OpponentsComeFromTheCatalogueInTheirOwnPaintOnTheirLayers) {
    play(1);
    ASSERT_EQ(race->AICar.size(), 3u);
    // The player's car is on layer 8 and the opponents are on layer 10, so ignoring this pair lets
    // them pass through each other.
    EXPECT_TRUE(engine::Physics::getIgnoreLayerCollision(8, 10));
    EXPECT_EQ(race->Player->layer(), 8);
    for (auto* car : race->AICar) {
        EXPECT_TRUE(car->compareTag("opponent"));
        EXPECT_EQ(car->layer(), 10);
        auto* ai = car->getComponent<engine::AIDriver>();
        ASSERT_NE(ai, nullptr);
        EXPECT_NE(ai->route(), nullptr);
        auto* data = car->getComponent<AiData>();
        ASSERT_NE(data, nullptr);
        // The size is asserted, not just expected, because the next check indexes the vector.
        ASSERT_EQ(data->carMaterials.size(), 2u);
        // Not the garage paint of that car: a player's repaint never reaches the opponents.
        EXPECT_NE(data->carMaterials[0], CarBuilder::paintMaterial(5));
    }
    EXPECT_EQ(race->PositionShow->text, "4th / 4");
    // The pair stays apart after the race, until a derby switches it back.
    ASSERT_TRUE(engine::SceneManager::loadScene("MainMenu"));
    frames(2);
    EXPECT_TRUE(engine::Physics::getIgnoreLayerCollision(8, 10));
}

// A finish is decided by how many cars crossed before the player: none is a win, one or more is a
// loss. The scene is loaded afresh for each case, so the finish line's count starts again from 0.
TEST_F(RaceControllerTest, FinishPositionsDecideTheRace) {
    struct Case {
        int opponentsFirst;
        bool won;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        play(2);
        toGreen();
        FinishLine* line = finishLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->position, 0);  // a winnable race
        for (int i = 0; i < c.opponentsFirst; ++i) {
            // Stands in for an opponent crossing the line: the call reports it with the current
            // count, and the count is then raised by hand. With two opponents first, the player
            // arrives at count 2 and ends up third.
            race->CheckPosition(line->position, 1, race->AICar[static_cast<size_t>(i)]);
            ++line->position;
            EXPECT_FALSE(race->GameFinished);
        }
        // The car is carried to 6 m short of the finish (394 of 400 m) so that the race order
        // follows it there. Only then is it put into the finish volume.
        raceCourse(race->Player);
        driveInto(race->Player, "Finish");
        EXPECT_TRUE(race->GameFinished) << c.opponentsFirst;
        EXPECT_EQ(panels.MissionCompletePanel->activeSelf(), c.won) << c.opponentsFirst;
        EXPECT_EQ(panels.MissionFailPanel->activeSelf(), !c.won) << c.opponentsFirst;
        EXPECT_FALSE(race->useTimer);
        EXPECT_FALSE(race->controlButtons->activeSelf());
        EXPECT_FALSE(race->Player->getComponent<engine::CarController>()->controlInput());
        if (!c.won) {
            EXPECT_EQ(race->LevelFailInfo->text, "Opponent Wins...");
            EXPECT_EQ(store().getInt("LvlFailedAdCallDB", 0), 1);
            EXPECT_EQ(race->playerPosition, c.opponentsFirst + 1);
        }
        // Opponents across after the player only stop; nothing changes for him.
        engine::GameObject* last = race->AICar.back();
        raceCourse(last);
        driveInto(last, "Finish");
        EXPECT_FALSE(last->getComponent<engine::AIDriver>()->enabled());
        EXPECT_EQ(panels.MissionCompletePanel->activeSelf(), c.won);
        // The clock has stopped: no time-up comes.
        seconds(100);
        EXPECT_FALSE(panels.timeFinishedPanel->activeSelf());
    }
}

// The table works out as 50 for levels 2 and 3, 100 for levels 4 and 5, and 50 for a pickup. Level
// 2 with 4 pickups gives 50 + 200 = 250, or 750 with the video; level 4 with 2 gives 100 + 100 =
// 200, or 600 with the video.
TEST_F(RaceControllerTest, RewardTableFiftyThenHundredPlusPickupsTripledAfterTheVideo) {
    struct Case {
        int level, pickups;
        bool video;
        int paid;
    } cases[] = {{2, 4, false, 250}, {2, 4, true, 750},  {5, 0, false, 100},
                 {5, 0, true, 300},  {3, 1, false, 100}, {4, 2, true, 600}};
    for (const Case& c : cases) {
        // The balance is put back to 1000 for each case, so the total checked below holds one
        // reward and not the sum of earlier ones.
        store().setInt(GameManager::TotalPoint, 1000);
        play(c.level);
        for (int i = 0; i < c.pickups; ++i) hud.overlay->EarnCoinGameplay();
        race->CheckPosition(0, 0, race->Player);
        // The points on the race stay untripled at this stage; 750 paid after the video means 250
        // here.
        EXPECT_EQ(race->points, c.paid / (c.video ? 3 : 1)) << c.level;
        if (c.video) {
            video->outcome = engine::ScriptedOutcome::Finished;
            race->WatchAdsX2Reward();
            frames(2);
        } else {
            race->CollectReward();
        }
        EXPECT_EQ(store().getInt(GameManager::TotalPoint, 0), 1000 + c.paid) << c.level;
        EXPECT_EQ(store().getInt("LvlCompleteAdCallDB", 0), 1);
        // The last level has no next one to open, so it is left out. The check is a lower bound
        // because the store is kept between cases and may already hold a higher level.
        if (c.level < kLevels) {
            EXPECT_GE(store().getInt(GameManager::HighLevelRace, 0), c.level + 1);
        }
    }
}

TEST_F(RaceControllerTest, TheLastRaceHidesNextAndOpensNothingMore) {
    store().setInt(GameManager::HighLevelRace, kLevels);
    play(kLevels);
    race->CheckPosition(0, 0, race->Player);
    EXPECT_FALSE(panels.NextBTN->activeSelf());
    // Going on by one from the last level would store 6, a level that does not exist.
    EXPECT_EQ(store().getInt(GameManager::HighLevelRace, 0), kLevels);
}

TEST_F(RaceControllerTest, FourPausesFromAFreshStoreLeavePauseadAtZero) {
    play(1);
    int expected[] = {1, 0, 1, 0};
    for (int e : expected) {
        race->PauseButton(pausePanel);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(pausePanel->activeSelf());
        // The default of -1 tells a missing key from a stored 0. This marker flips at each pause,
        // while the one below stays at 1.
        EXPECT_EQ(store().getInt("pausead", -1), e);
        EXPECT_EQ(store().getInt("PauseAdCallDB", 0), 1);
        race->ResumeButton(pausePanel);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(pausePanel->activeSelf());
    }
}

TEST_F(RaceControllerTest, TryOutPlaysTheStoredLevelAndLeavesProgressAndMarkersAlone) {
    // An ordinary win at level 1 would raise this to 2, so a value still at 1 shows that the
    // try-out wrote nothing.
    store().setInt(GameManager::HighLevelRace, 1);
    // The menu stores the try-out's level; Next from its win goes on to the one after it, in
    // the try-out scene, and even the last level keeps Next.
    for (int level : {1, 2, kLevels}) {
        SCOPED_TRACE(level);
        play(level, 9, "SecondModeTrial");
        EXPECT_TRUE(race->Trial);
        EXPECT_EQ(race->currentLevel, level);
        race->CheckPosition(0, 0, race->Player);
        EXPECT_TRUE(panels.MissionCompletePanel->activeSelf());
        EXPECT_TRUE(panels.NextBTN->activeSelf());
        EXPECT_EQ(store().getInt(GameManager::HighLevelRace, 0), 1);
        // The key itself must be absent; reading it with a default could hide a stored 0.
        EXPECT_FALSE(store().hasKey("LvlCompleteAdCallDB"));
    }
    // The loop ended on the last level, so the try-out is started again at level 1 to make the
    // step to level 2 visible.
    play(1, 9, "SecondModeTrial");
    race->CheckPosition(0, 0, race->Player);
    race->CollectReward();
    race->NextLevel();
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "SecondModeTrial");
    EXPECT_TRUE(race->Trial);
    EXPECT_EQ(race->currentLevel, 2);
    EXPECT_EQ(store().getInt(GameManager::HighLevelRace, 0), 1);
    // And a lost try-out race.
    play(1, 9, "SecondModeTrial");
    // A first argument of 1 means one car has already finished, which makes this a loss.
    race->CheckPosition(1, 0, race->Player);
    EXPECT_TRUE(panels.MissionFailPanel->activeSelf());
    race->LevelFail();
    EXPECT_FALSE(store().hasKey("LvlFailedAdCallDB"));
    EXPECT_EQ(store().getInt(GameManager::HighLevelRace, 0), 1);
}

TEST_F(RaceControllerTest, TimeUpFreezesAndExtraTimeComesWithoutAVideo) {
    play(1);
    toGreen();
    // Set after green, because until then the clock is held at the level's full time. The second
    // that follows is enough to use up the half second.
    race->timer = 0.5f;
    seconds(1);
    EXPECT_TRUE(panels.timeFinishedPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(race->useTimer);
    EXPECT_TRUE(body(race->Player)->isKinematic());
    EXPECT_NE(panels.timeUpCountdown, nullptr);
    // The panel's countdown has to run although the time scale is 0.
    EXPECT_TRUE(panels.timeUpCountdown->counting());
    size_t videos = video->shown.size();
    race->ExtraTimeBTN();
    EXPECT_EQ(video->shown.size(), videos);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(race->useTimer);
    // Extra time gives 60 s, not the level's own 90.
    EXPECT_NEAR(race->timer, 60, 0.1);
    EXPECT_FALSE(body(race->Player)->isKinematic());
    EXPECT_FALSE(panels.timeFinishedPanel->activeSelf());
}

TEST_F(RaceControllerTest, TheTriplingVideoAfterATimeUpEndsTheRewardPanelsOwnCountdown) {
    play(1);
    toGreen();
    race->timer = 0.1f;
    seconds(0.5);
    ASSERT_TRUE(panels.timeFinishedPanel->activeSelf());
    // Extra time has to come first: it takes the race out of the time-up freeze, so that the win
    // is reached with a time-up countdown already behind it.
    race->ExtraTimeBTN();
    race->CheckPosition(0, 0, race->Player);
    ASSERT_TRUE(panels.MissionCompletePanel->activeSelf());
    engine::GameObject* frame = panels.MissionCompletePanel->findChild("Content/imageTime");
    ASSERT_NE(frame, nullptr);
    // Checked as showing first, so that its absence at the end can be put down to the video.
    EXPECT_TRUE(frame->activeSelf());
    video->outcome = engine::ScriptedOutcome::Finished;
    race->WatchAdsX2Reward();
    frames(2);
    EXPECT_FALSE(frame->activeSelf());
}

TEST_F(RaceControllerTest, GivingUpWithoutLivesShowsTheFailurePanel) {
    play(3);
    toGreen();
    hud.overlay->currentLives = 0;
    playerScript()->Respawn();  // no life left: the lives popup
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(hud.popLives->activeSelf());
    // Declining the popup must undo its freeze as well as lose the race, hence the time scale of 1
    // below.
    hud.overlay->LevelFail();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(panels.MissionFailPanel->activeSelf());
    EXPECT_EQ(store().getInt("LvlFailedAdCallDB", 0), 1);
    // Nothing of the race can be reset or lost again after it.
    race->ResetCar();
    // A reset that still took a life would leave -1.
    EXPECT_EQ(hud.overlay->currentLives, 0);
}

TEST_F(RaceControllerTest, TheRaceOrderFollowsTheCarsAlongTheCourse) {
    play(1);
    toGreen();
    engine::GameObject* lead = race->AICar[0];
    // The player well ahead of everyone: first.
    glm::vec3 p = race->Player->transform().position();
    // The course runs along -Z, so a smaller z is further ahead. The opponent below goes to -90
    // against the player's -60, about 30 m in front.
    moveTo(race->Player, p + glm::vec3(0, 0, -60));
    frames(2);
    EXPECT_EQ(race->playerPosition, 1);
    EXPECT_EQ(race->PositionShow->text, "1st / 4");
    // One opponent further still: second.
    moveTo(lead, p + glm::vec3(0, 0, -90));
    frames(2);
    EXPECT_EQ(race->playerPosition, 2);
    EXPECT_EQ(race->PositionShow->text, "2nd / 4");
    EXPECT_EQ(RaceModeIGM::ordinal(3), "3rd");
    // 11 ends in 1 but takes "th", while 22 follows its last digit and takes "nd".
    EXPECT_EQ(RaceModeIGM::ordinal(11), "11th");
    EXPECT_EQ(RaceModeIGM::ordinal(22), "22nd");
}

}  // namespace
}  // namespace race_test
