// The stunt car on its track: coins as checkpoints, falls and their lives, the finish, the intro
// fly-over, the camera volumes, and the follow marker.
#include <gtest/gtest.h>

#include "StuntFixture.h"
#include "modes/common/FollowTarget.h"
#include "modes/stunt/CameraAngleChange.h"
#include "modes/stunt/StartingMessage.h"
#include "modes/stunt/pathFollow.h"

using engine::GameObject;

namespace stunt_test {
namespace {

using CarTest = StuntTest;

// Plays a stunt level through the fixture, then puts the car into named trigger objects and reads
// back lives, points, time scale and position. Most tests skip the intro first, since play proper
// starts after it. The coin picked up last decides where a fall puts the car, so the order of
// pickups matters. A derived fixture builds a small path to watch the intro fly-over, and the
// closing tests build their own camera volumes, marker and message panel. The helper here leaves
// height out, so a car that has dropped can still be compared with the place where it fell.
float horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST_F(CarTest, AFallPutsTheCarAtTheLastCoinPickedUpStillAndWithTheCamera) {
    // The last coin counts, not the highest: picking up 3 and then 1 brings the car back to 1.
    // With no coin it returns to checkpoint 0.
    struct Case {
        std::vector<int> coins;  // picked up in this order
        int respawnAt;
    };
    const Case cases[] = {
        {{}, 0}, {{3}, 3}, {{1, 3}, 3}, {{3, 1}, 1}, {{0, 2, 4}, 4},
    };
    for (const Case& c : cases) {
        std::string name = "coins";
        for (int i : c.coins) name += " " + std::to_string(i);
        SCOPED_TRACE(name);
        // The level is played anew for each case, because the checks below expect five lives, and
        // points from this case's coins alone.
        play(5);
        skipIntro();
        frames(5);
        ASSERT_EQ(car()->path.size(), static_cast<size_t>(kCheckpoints));
        for (int i : c.coins) {
            driveInto("Coins/Coin" + std::to_string(i));
            EXPECT_FALSE(part("Coins/Coin" + std::to_string(i))->activeSelf());
        }
        EXPECT_EQ(hud.overlay->pointsGamePlay, 50 * static_cast<int>(c.coins.size()));
        EXPECT_EQ(hud.overlay->currentLives, 5);

        // The car goes in fast and tilted, so a respawn that merely moved it would fail the
        // rotation and velocity checks below.
        moveCar(kFallOutAt, {25, -30, 4});
        gm->Player->transform().setEulerAngles({30, 70, 10});
        frames(1);
        glm::vec3 at = checkpointPosition(c.respawnAt);
        EXPECT_LT(distance(gm->Player->transform().position(), at), 0.05f);
        glm::quat q = gm->Player->transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product above 0.9999 allows a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(q, checkpointRotation(c.respawnAt))), 0.9999f);
        EXPECT_LT(glm::length(body()->velocity()), 0.05f);
        EXPECT_LT(distance(gm->cameraObject->transform().position(), at), 2.0f)
            << "the camera comes back with the car";
        EXPECT_EQ(hud.overlay->currentLives, 4);
    }
}

TEST_F(CarTest, ACoinPointingPastTheCheckpointsIsNamedInTheLogAndKeepsTheLastOne) {
    play(5);
    skipIntro();
    // Valid numbers here run from 0 to 4. Coin2 is taken first so that there is a checkpoint to
    // keep: the bad coin still pays its 50 points, but the fall afterwards must lead back to 2.
    part("Coins/Coin4")->getComponent<NumberCoin>()->number = 9;
    driveInto("Coins/Coin2");
    driveInto("Coins/Coin4");
    EXPECT_TRUE(engine::Log::historyContains("Coin4 points at checkpoint 9 of 5"));
    EXPECT_FALSE(part("Coins/Coin4")->activeSelf()) << "still picked up";
    EXPECT_EQ(hud.overlay->pointsGamePlay, 100);
    driveInto("FallOut");
    EXPECT_LT(distance(gm->Player->transform().position(), checkpointPosition(2)), 0.05f);
}

TEST_F(CarTest, EachFallCostsALifeAndTheSixthOpensTheLivesPopupWithTheCarWhereItFell) {
    play(5);
    skipIntro();
    frames(5);
    // Five falls take the lives from 5 to 0 and each still ends in a respawn, the fifth included.
    // It is the next fall, with nothing left to spend, that opens the popup.
    for (int fall = 1; fall <= 5; ++fall) {
        driveInto("FallOut");
        EXPECT_EQ(hud.overlay->currentLives, 5 - fall);
        EXPECT_LT(distance(gm->Player->transform().position(), checkpointPosition(0)), 0.05f);
    }
    EXPECT_FALSE(hud.popLives->activeSelf());

    driveInto("FallOut");
    EXPECT_TRUE(hud.popLives->activeSelf());
    EXPECT_EQ(hud.overlay->currentLives, 0);
    EXPECT_LT(horizontal(gm->Player->transform().position(), kFallOutAt), 1.0f)
        << "no lives: the car is not put back";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(body()->isKinematic());
    EXPECT_FALSE(gm->useTimer);
    EXPECT_FALSE(drivingControls->activeSelf());

    // A skipped video grants nothing: the popup stays open and time stays stopped, so the button
    // can be pressed again for the finished video below.
    video->outcome = engine::ScriptedOutcome::Skipped;
    press(hud.popLives, "ExtraLifeBTN");
    frames(2);
    EXPECT_TRUE(hud.popLives->activeSelf());
    EXPECT_EQ(hud.overlay->currentLives, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    video->outcome = engine::ScriptedOutcome::Finished;
    press(hud.popLives, "ExtraLifeBTN");
    frames(1);
    EXPECT_EQ(hud.overlay->currentLives, 5) << "six granted, one spent on the respawn";
    EXPECT_FALSE(hud.popLives->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(body()->isKinematic());
    EXPECT_TRUE(gm->useTimer);
    EXPECT_TRUE(drivingControls->activeSelf());
    EXPECT_LT(distance(gm->Player->transform().position(), checkpointPosition(0)), 0.1f);
}

TEST_F(CarTest, ResetButtonSpendsALifeOrOffersLivesForAVideo) {
    play(5);
    skipIntro();
    moveCar({20, 1, 10});
    gm->ResetCar();
    EXPECT_EQ(hud.overlay->currentLives, 4);
    EXPECT_LT(distance(gm->Player->transform().position(), checkpointPosition(0)), 0.05f);
    // With the call above, these four use up all five lives. The next call finds none left, so it
    // opens the offer, stops time and leaves the car where it stands.
    for (int i = 0; i < 4; ++i) gm->ResetCar();
    EXPECT_EQ(hud.overlay->currentLives, 0);
    moveCar({20, 1, 10});
    gm->ResetCar();
    EXPECT_TRUE(hud.popLiveButton->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_LT(distance(gm->Player->transform().position(), {20, 1, 10}), 0.05f);
}

TEST_F(CarTest, GivingUpAfterTheLivesRanOutFailsTheLevel) {
    play(5);
    skipIntro();
    // Five falls spend the lives and the sixth opens the popup, which is the state the player
    // gives up from.
    for (int fall = 0; fall < 6; ++fall) driveInto("FallOut");
    ASSERT_TRUE(hud.popLives->activeSelf());
    hud.overlay->LevelFail();
    EXPECT_TRUE(panels.MissionFailPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CarTest, WhileTheHomeModeIsStillDerbyFallsCostNothing) {
    ASSERT_EQ(manager->currentMode, Mode::Derby) << "the game manager starts in derby";
    play(5, 3, Mode::Derby);
    skipIntro();
    // Eight falls are more than the five lives, so charging for them would run the lives out and
    // open the popup.
    for (int fall = 0; fall < 8; ++fall) {
        moveCar(kSpawnAt);
        frames(1);
        driveInto("FallOut");
        EXPECT_LT(distance(gm->Player->transform().position(), checkpointPosition(0)), 0.05f);
    }
    EXPECT_EQ(hud.overlay->currentLives, 5);
    EXPECT_FALSE(hud.popLives->activeSelf());
    gm->ResetCar();
    EXPECT_EQ(hud.overlay->currentLives, 5);
}

TEST_F(CarTest, CrossingTheFinishStopsTheInputAndLaterFallsAreIgnored) {
    play(5);
    skipIntro();
    driveInto("Coins/Coin2");
    driveInto("Finish");
    EXPECT_TRUE(car()->winGame);
    EXPECT_FALSE(controller()->controlInput());
    EXPECT_TRUE(gm->GameFinished);

    // After the finish a fall neither respawns the car nor costs a life: it stays near the place
    // of the fall.
    driveInto("FallOut");
    EXPECT_LT(horizontal(gm->Player->transform().position(), kFallOutAt), 1.0f);
    EXPECT_EQ(hud.overlay->currentLives, 5);
    EXPECT_FALSE(hud.popLives->activeSelf());

    // Back across the line: still one level-complete panel and one win.
    driveInto("Finish");
    // Just past the 3 s the level-complete panel takes to appear. The points are the base of 500
    // for this level plus 50 for the one coin, and the second crossing adds nothing.
    seconds(3.1);
    EXPECT_TRUE(panels.MissionCompletePanel->activeSelf());
    EXPECT_EQ(manager->countWinGame, 1);
    EXPECT_EQ(gm->points, 550);
}

// Four points at different heights, the fly-over starting away from them.
class FlyOverTest : public StuntTest {
  protected:
    void SetUp() override {
        StuntTest::SetUp();
        store().setInt("tutoshow", 1);
        // The intro is not skipped here: the timer has to be off still, so that the tests can see
        // the fly-over itself start play.
        play(5);
        GameObject* group = GameObject::create("IntroPath");
        const glm::vec3 points[] = {{0, 20, 0}, {40, 10, 0}, {40, 30, -40}, {0, 15, -40}};
        for (int i = 0; i < 4; ++i)
            GameObject::create("P" + std::to_string(i), group)->transform().setPosition(points[i]);
        GameObject::create("Hidden", group)->setActive(false);  // not a point
        fly = GameObject::create("FlyOver");
        fly->transform().setPosition({-10, 25, 30});
        flyOver = fly->addComponent<pathFollow>();
        flyOver->PathGroup = &group->transform();
        // An index into the path, not a count: after the last point the fly-over heads for the
        // second one.
        flyOver->RestartingPoint = 1;
        flyOver->movingSpeed = 12;
        flyOver->damping = 2;
        flyOver->DistanceFrompoint = 1;
        // The fields are set before this frame runs, and the tests read the collected path
        // straight after it.
        frames(1);
    }
    GameObject* fly = nullptr;
    pathFollow* flyOver = nullptr;
};

TEST_F(FlyOverTest, VisitsEveryPointThenHeadsForTheRestartingPointAndStartsPlayOnce) {
    ASSERT_EQ(flyOver->path.size(), 4u);
    // Records a point when the target changes, so the list shows the order of targets and not how
    // long each one lasted.
    std::vector<int> visited{flyOver->currentPathObject};
    glm::vec3 last = fly->transform().position();
    int n = 0;
    // The frame cap ends the loop if the fly-over does not finish by itself; the checks after it
    // then fail instead of the test hanging.
    while (fly->activeSelf() && n++ < 5000) {
        EXPECT_FALSE(gm->useTimer);
        // Read before the frame runs, so after the loop it holds the position from which the last
        // frame began.
        last = fly->transform().position();
        frames(1);
        if (flyOver->currentPathObject != visited.back())
            visited.push_back(flyOver->currentPathObject);
        // Only the turn about the vertical: the up vector stays up.
        EXPECT_GT(fly->transform().up().y, 0.9999f);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 1}));
    EXPECT_TRUE(flyOver->LastPoint);
    EXPECT_FALSE(fly->activeSelf()) << "the fly-over ends itself";
    EXPECT_TRUE(gm->useTimer) << "and starts play";
    EXPECT_FALSE(gm->SkipButton->activeSelf());
    EXPECT_FALSE(record()->CameraPosition->gameObject().activeSelf());
    // It ended at the first frame within DistanceFrompoint + 5 of point 1, not nearer.
    glm::vec3 p1 = flyOver->path[1]->position();
    EXPECT_LE(horizontal(last, p1), 6.0f);
    // The end radius is 1 + 5 = 6 m, and one 0.02 s frame at speed 12 covers 0.24 m. The last
    // position must therefore lie between about 5.76 and 6 m from the point; anything nearer means
    // the end came a frame or more late.
    EXPECT_GT(horizontal(last, p1), 6.0f - 12 * 0.02f - 1e-3f);
    glm::vec3 stayed = fly->transform().position();
    seconds(1);
    EXPECT_EQ(fly->transform().position(), stayed);
}

TEST_F(FlyOverTest, StandsStillWhilePaused) {
    // Lets the fly-over get under way first, so that standing still later is due to the pause.
    // Position and rotation are compared exactly, as a paused fly-over must not write either.
    seconds(1);
    glm::vec3 at = fly->transform().position();
    glm::quat q = fly->transform().rotation();
    gm->PauseButton(pausePanel);
    seconds(2);
    EXPECT_EQ(fly->transform().position(), at);
    EXPECT_EQ(fly->transform().rotation(), q);
    gm->ResumeButton(pausePanel);
    frames(1);
    EXPECT_NE(fly->transform().position(), at);
}

TEST_F(CarTest, CameraVolumesSetOnlyWhatTheyAreMarkedForWhenThePlayerEnters) {
    play(5);
    skipIntro();
    struct Case {
        bool changeHeight, changeDistance;
    };
    glm::vec3 at{-30, 1.5f, 80};
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        GameObject* v = GameObject::create("CameraVolume");
        v->transform().setPosition(at);
        auto* box = v->addComponent<engine::BoxCollider>();
        box->setSize({10, 6, 10});
        box->setTrigger(true);
        auto* cav = v->addComponent<CameraAngleChange>();
        cav->camAngle = 7;
        cav->camDistance = 11;
        cav->changeHeight = c.changeHeight;
        cav->changeDistance = c.changeDistance;
        // Both start values differ from the volume's 7 and 11, so a setting written without its
        // flag would show.
        gm->cameraScript->setHeight(2.5f);
        gm->cameraScript->setDistance(6);
        frames(1);
        moveCar(at);
        frames(2);
        EXPECT_FLOAT_EQ(gm->cameraScript->height(), c.changeHeight ? 7.0f : 2.5f);
        EXPECT_FLOAT_EQ(gm->cameraScript->distance(), c.changeDistance ? 11.0f : 6.0f);
        // 3 is neither the volume's height nor the earlier one, so a write or a restore when the
        // car leaves would be noticed.
        gm->cameraScript->setHeight(3);
        moveCar(kSpawnAt);
        frames(2);
        EXPECT_FLOAT_EQ(gm->cameraScript->height(), 3.0f) << "leaving changes nothing";
        // The volume is removed, and a frame is run, before the next case puts another one at the
        // same spot.
        GameObject::destroy(v);
        frames(1);
    }

    // Something else entering changes nothing.
    GameObject* v = GameObject::create("CameraVolume");
    v->transform().setPosition(at);
    auto* box = v->addComponent<engine::BoxCollider>();
    box->setSize({10, 6, 10});
    box->setTrigger(true);
    auto* cav = v->addComponent<CameraAngleChange>();
    // Both flags are on, so the volume would change the camera if it took the crate for the
    // player.
    cav->changeHeight = cav->changeDistance = true;
    GameObject* crate = GameObject::create("Crate");
    // The volume reaches 3 m above its centre and the crate's underside starts 7.5 m above it. The
    // crate has to drop 4.5 m to enter, about one second at ordinary gravity, so the 2 s below are
    // enough.
    crate->transform().setPosition(at + glm::vec3(0, 8, 0));
    crate->addComponent<engine::BoxCollider>()->setSize({1, 1, 1});
    crate->addComponent<engine::Rigidbody>();
    gm->cameraScript->setHeight(2.5f);
    seconds(2);
    EXPECT_FLOAT_EQ(gm->cameraScript->height(), 2.5f);
}

TEST_F(CarTest, FollowMarkerTracksItsTargetAndRemovesItselfOnceTheTargetIsGone) {
    play(5);
    GameObject* target = GameObject::create("opponent Car0");
    target->transform().setPosition({10, 0, 5});
    GameObject* eye = GameObject::create("Eye");
    eye->transform().setPosition({10, 3, 30});
    GameObject* marker = GameObject::create("Marker");
    auto* follow = marker->addComponent<FollowTarget>();
    follow->setTarget(target);
    follow->lookat = eye;
    // The offset is subtracted from the target's position, so -2 puts the marker 2 m above it:
    // (10, 0, 5) becomes (10, 2, 5).
    follow->distance = {0, -2, 0};
    frames(1);
    EXPECT_LT(distance(marker->transform().position(), {10, 2, 5}), 1e-4f);
    glm::vec3 toEye = glm::normalize(eye->transform().position() - marker->transform().position());
    EXPECT_GT(glm::dot(marker->transform().forward(), toEye), 0.9999f);
    target->transform().setPosition({-4, 1, 0});
    frames(1);
    EXPECT_LT(distance(marker->transform().position(), {-4, 3, 0}), 1e-4f);

    // The marker is expected to destroy itself, so its raw pointer must not be used after that.
    // The Ref turns false once the object is gone.
    engine::Ref<GameObject> watch(marker);
    GameObject::destroy(target);
    frames(1);  // the target goes at the end of this frame
    frames(1);  // the marker sees it gone
    EXPECT_FALSE(watch) << "the marker removed itself";
}

TEST_F(CarTest, StartMessageHidesTheVideoButtonAndCentresGotIt) {
    play(1);
    GameObject* panel = GameObject::create("StartingMessage");
    auto* msg = panel->addComponent<StartingMessage>();
    msg->btnGotit = GameObject::create("btnGotit", panel);
    msg->btnGotit->transform().setLocalPosition({-150, -200, 0});
    msg->btnAds = GameObject::create("btnAds", panel);
    frames(1);
    ASSERT_EQ(StartingMessage::instance(), msg);
    msg->HintBtnAds();
    EXPECT_FALSE(msg->btnAds->activeSelf());
    // Partway through the move the button must lie between its old place and the centre, which
    // shows that it slides and does not jump. By 0.55 s it has arrived exactly, with its height
    // unchanged.
    seconds(0.25);
    float x = msg->btnGotit->transform().localPosition().x;
    EXPECT_GT(x, -150.0f);
    EXPECT_LT(x, 0.0f);
    seconds(0.3);
    EXPECT_EQ(msg->btnGotit->transform().localPosition(), glm::vec3(0, -200, 0));
}

}  // namespace
}  // namespace stunt_test
