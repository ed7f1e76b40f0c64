// The cars of a race: the player's falls, coins and respawn (always a life, at the reset
// point's own heading), the crack on touching an opponent, an opponent put back on its route,
// the ghost effect's materials, and the finish line counting only cars that raced the course.
#include <gtest/gtest.h>

#include "RaceFixture.h"

namespace race_test {
namespace {

using CarsTest = RaceTest;

TEST_F(CarsTest, AFallBeforeAnyCoinPutsTheCarBackOnTheGridForALife) {
    play(1);
    toGreen();
    PlayerRaceScript* ps = playerScript();
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(ps->path.size(), 3u);  // the grid slot and one point per coin
    engine::Transform* start = ps->path[0];
    moveTo(race->Player, {30, 2, -200});
    race->Player->transform().setEulerAngles({0, 90, 20});
    body(race->Player)->setVelocity({5, -3, -20});
    driveInto(race->Player, "FallOut/WorldFallOut");
    EXPECT_LT(glm::length(race->Player->transform().position() - start->position()), 1.5f);
    EXPECT_LT(glm::length(body(race->Player)->velocity()), 2.0f);
    // Facing along the track, as the reset point does.
    float dot = glm::dot(race->Player->transform().rotation() * glm::vec3(0, 0, -1),
                         start->rotation() * glm::vec3(0, 0, -1));
    EXPECT_GT(dot, 0.95f);
    EXPECT_EQ(hud.overlay->currentLives, 4);
    EXPECT_LT(glm::length(race->cameraScript->transform().position() - start->position()), 12.0f);
}

// The camera never shows the inside of the car: from the race's first frame, and on every frame
// after a respawn, it stands behind the car, clear of its body.
TEST_F(CarsTest, TheCameraStandsBehindTheCarFromTheStartAndThroughARespawn) {
    auto expectBehind = [&](const char* when, int frame) {
        const engine::Transform& car = race->Player->transform();
        glm::vec3 back = race->cameraScript->transform().position() - car.position();
        glm::vec3 forward = car.rotation() * glm::vec3(0, 0, -1);
        EXPECT_GT(glm::length(back), 3.0f) << when << ", frame " << frame;
        EXPECT_LT(glm::dot(glm::normalize(back), forward), -0.5f) << when << ", frame " << frame;
    };
    play(1);
    expectBehind("at the start", 0);
    toGreen();
    for (int f = 0; f < 3; ++f) {
        // Fallen off far from the reset point, turned across the track.
        moveTo(race->Player, {30, 2, -200 - 40.0f * f});
        race->Player->transform().setEulerAngles({0, 90, 20});
        seconds(1);
        playerScript()->Respawn();
        for (int i = 0; i < 15; ++i) {
            expectBehind("after a respawn", i);
            frames(1);
        }
    }
}

// Past the line an opponent brakes to rest within a short run-out, and stays there: it does not
// coast on for hundreds of metres, nor drive on to its route's end to park among the others.
TEST_F(CarsTest, OpponentsPastTheLineBrakeToRestAndStay) {
    play(1);
    toGreen();
    const float finishZ = part("Finish")->transform().position().z;
    std::vector<engine::GameObject*> cars(race->AICar.begin(), race->AICar.begin() + 2);
    for (engine::GameObject* car : cars) raceCourse(car);
    // Both across at about 110 km/h, side by side.
    for (engine::GameObject* car : cars) body(car)->setVelocity({0, 0, -30});
    seconds(1);
    for (engine::GameObject* car : cars) {
        EXPECT_LT(car->transform().position().z, finishZ) << car->name() << " across the line";
        EXPECT_FALSE(car->getComponent<engine::AIDriver>()->enabled()) << car->name();
    }
    seconds(9);
    std::vector<glm::vec3> rest;
    for (engine::GameObject* car : cars) {
        SCOPED_TRACE(car->name());
        EXPECT_LT(glm::length(body(car)->velocity()), 0.5f);
        EXPECT_LT(finishZ - car->transform().position().z, 110.0f) << "a short run-out";
        rest.push_back(car->transform().position());
    }
    EXPECT_GT(glm::length(rest[0] - rest[1]), 2.5f) << "not one on top of the other";
    seconds(20);
    for (size_t i = 0; i < cars.size(); ++i)
        EXPECT_LT(glm::length(cars[i]->transform().position() - rest[i]), 0.5f) << "stays";
}

TEST_F(CarsTest, CoinsMoveTheResetPointAndCount) {
    play(1);
    toGreen();
    PlayerRaceScript* ps = playerScript();
    driveInto(race->Player, "Coins/Coin1");
    EXPECT_EQ(ps->PosReset, ps->path[2]);
    EXPECT_FALSE(part("Coins/Coin1")->activeSelf());
    EXPECT_EQ(hud.overlay->pointsGamePlay, 50);
    // The reset button respawns there, and costs a life too.
    race->ResetCar();
    EXPECT_LT(glm::length(race->Player->transform().position() - ps->path[2]->position()), 1.5f);
    EXPECT_EQ(hud.overlay->currentLives, 4);
}

TEST_F(CarsTest, EveryRespawnCostsALifeAndNoneComesAfterTheFinish) {
    manager->currentMode = Mode::Derby;  // the home overlay's mode makes no difference here
    play(1);
    toGreen();
    for (int lives = 4; lives >= 0; --lives) {
        playerScript()->Respawn();
        EXPECT_EQ(hud.overlay->currentLives, lives);
    }
    playerScript()->Respawn();
    EXPECT_TRUE(hud.popLives->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // An extra-lives video: six lives, one spent on the respawn, and the race goes on.
    video->outcome = engine::ScriptedOutcome::Finished;
    hud.overlay->ExtraLifeBTN();
    frames(2);
    EXPECT_EQ(hud.overlay->currentLives, 5);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    race->CheckPosition(0, 0, race->Player);
    glm::vec3 at = race->Player->transform().position();
    playerScript()->Respawn();
    driveInto(race->Player, "FallOut/WorldFallOut");
    EXPECT_EQ(hud.overlay->currentLives, 5);
    EXPECT_GT(glm::length(race->Player->transform().position() - at), 1.0f);  // left where it fell
}

TEST_F(CarsTest, TouchingAnOpponentFlashesTheCrack) {
    play(1);
    toGreen();
    ASSERT_NE(hud.overlay->effCrack, nullptr);
    EXPECT_FALSE(hud.overlay->effCrack->activeSelf());
    engine::GameObject* other = race->AICar[0];
    moveTo(race->Player, other->transform().position() + glm::vec3(0, 0.2f, 0));
    frames(3);
    EXPECT_TRUE(hud.overlay->effCrack->activeSelf());
    seconds(2.2);
    EXPECT_FALSE(hud.overlay->effCrack->activeSelf());
}

TEST_F(CarsTest, AnOpponentInAnAiColliderGoesBackToTheWaypointItWasHeadingFor) {
    play(1);
    toGreen();
    seconds(3);
    engine::GameObject* car = race->AICar[1];
    auto* ai = car->getComponent<engine::AIDriver>();
    int heading = ai->currentWaypoint();
    glm::vec3 wp = ai->route()->position(heading);
    driveInto(car, "FallOut/WorldAiFallOut");
    EXPECT_EQ(car->getComponent<AiData>()->respawns, 1);
    glm::vec3 p = car->transform().position();
    EXPECT_LT(glm::length(glm::vec2(p.x - wp.x, p.z - wp.z)), 2.0f);
    EXPECT_LT(glm::length(body(car)->velocity()), 3.0f);
}

TEST_F(CarsTest, TheGhostMakesTheFollowedOpponentSeeThroughWhileThePlayerOverlapsIt) {
    play(1);
    auto* follow = ghost->getComponent<OpponentFollow>();
    // Before the target is found, an overlap changes nothing.
    moveTo(race->Player, ghost->transform().position());
    frames(3);
    EXPECT_FALSE(follow->target);
    seconds(3.2);
    ASSERT_TRUE(follow->target);
    auto* data = follow->target->getComponent<AiData>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(follow->opponentMaterial, &data->carMaterials);  // the same array, not a copy
    for (auto& m : data->carMaterials) EXPECT_EQ(m->shaderName, OpponentFollow::kGlossy);
    toGreen();
    seconds(0.5);
    moveTo(race->Player, follow->target->transform().position() + glm::vec3(0, 0.3f, 0));
    frames(3);
    for (auto& m : data->carMaterials) {
        EXPECT_EQ(m->shaderName, "Transparent/Bumped Specular");
        EXPECT_TRUE(m->isTransparent());
    }
    moveTo(race->Player, follow->target->transform().position() + glm::vec3(30, 0.3f, 0));
    frames(3);
    for (auto& m : data->carMaterials) {
        EXPECT_EQ(m->shaderName, "Reflective/Bumped Specular");
        EXPECT_FALSE(m->isTransparent());
    }
}

// A car put onto the line without coming round the course is not across: the player does not
// win and is not stopped, an opponent is not counted. Once it has come the course, it crosses.
TEST_F(CarsTest, OnlyACarThatHasComeTheCourseCrossesTheLine) {
    for (bool player : {true, false}) {
        play(1);
        toGreen();
        engine::GameObject* car = player ? race->Player : race->AICar[0];
        // Across, the player's car rolls out without input; an opponent's driver lets go and
        // it brakes to rest.
        auto stopped = [&] {
            return player ? !car->getComponent<engine::CarController>()->controlInput()
                          : !car->getComponent<engine::AIDriver>()->enabled();
        };
        FinishLine* line = finishLine();
        driveInto(car, "Finish");
        EXPECT_FALSE(race->GameFinished) << player;
        EXPECT_EQ(line->position, 0) << player;
        EXPECT_FALSE(stopped()) << player;
        moveTo(car, part(player ? "SpawnPoints/SpawnPoint0" : "SpawnPoints/SpawnPoint1")
                        ->transform()
                        .position());
        frames(2);  // out of the volume, and the race order has it back on the grid
        raceCourse(car);
        driveInto(car, "Finish");
        EXPECT_TRUE(stopped()) << player;
        EXPECT_EQ(race->GameFinished, player);
        EXPECT_EQ(panels.MissionCompletePanel->activeSelf(), player);
        EXPECT_EQ(line->position, player ? 0 : 1);
    }
}

// On a circuit the grid stands just past the line. Backing off the grid crosses it the wrong
// way, and driving on from there crosses it the right way at the start of a lap: neither is a
// finish. The lap round to the line is. Every shipped circuit, with its own geometry.
TEST_F(CarsTest, OnACircuitOnlyTheLapRoundCrossesTheLine) {
    for (int level : {1, 2, 3, 6, 8, 9}) {
        course = [level](int n) {
            RaceLevelLoad l = RaceLevelFile::load(RaceLevelFile::defaultDir() + "/" +
                                                  RaceLevelFile::fileNameOf(level));
            EXPECT_TRUE(l.ok()) << level;
            RaceLevel lv = l.ok() ? *l.level : sprint(n);
            lv.levelNumber = n;
            return lv;
        };
        play(1);
        ASSERT_TRUE(record()->circuit) << level;
        toGreen();
        FinishLine* line = finishLine();
        engine::GameObject* opponent = race->AICar[0];
        for (engine::GameObject* car : {race->Player, opponent}) {
            carryAlong(car, 0.0f);   // backwards through the line
            carryAlong(car, 24.0f);  // and forwards through it again
        }
        EXPECT_FALSE(race->GameFinished) << level;
        EXPECT_EQ(line->position, 0) << level;
        EXPECT_TRUE(race->Player->getComponent<engine::CarController>()->controlInput()) << level;
        raceCourse(opponent);
        driveInto(opponent, "Finish");
        EXPECT_EQ(line->position, 1) << level;
        raceCourse(race->Player);
        driveInto(race->Player, "Finish");
        EXPECT_TRUE(race->GameFinished) << level;
        EXPECT_TRUE(panels.MissionFailPanel->activeSelf()) << level;  // second across
    }
}

}  // namespace
}  // namespace race_test
