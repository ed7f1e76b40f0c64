/*
 * Drives cars made by CarBuilder through the engine loop at 0.02 s a frame and checks how they
 * rest, speed up, steer, stop, right themselves, meet triggers and are driven by AIDriver or
 * Autopilot, along with the camera that follows them. Tests build a flat ground or load the
 * playground, set the input or a driver, step frames and read transforms and controller state
 * back. CarInput is one shared input, so a value stays in force until it is set again or cleared.
 * Speeds are in km/h, positions in metres, and forward is -Z.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/WaypointRoute.h"
#include "platform/vehicle/WheelCollider.h"
#include "scenes/PlaygroundScene.h"

using namespace engine;

namespace {

struct TriggerLog : Component {
    int enters = 0, exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
};

class VehicleTest : public ::testing::Test {
  protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    // Runs before and after a test, and between the cases of tests that loop, since this is static
    // state that would otherwise carry over; the world has to be built again after it.
    static void clean() {
        EngineLoop::reset();
        SceneManager::clearRegistry();
        Physics::resetLayerCollisions();
        Physics::resetWorld();
        CarInput::clear();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) EngineLoop::frame(0.02);
    }
    // The top lies at y = 0. By default the slab reaches 1500 m each way from the origin, so a car
    // started at z = 1400 has 2900 m ahead of it: 60 s at 160 km/h, 44.4 m/s, uses 2667 m.
    static GameObject* ground(float size = 3000) {
        GameObject* g = GameObject::create("Ground");
        g->transform().setPosition(glm::vec3(0, -0.5f, 0));
        g->transform().setLocalScale(glm::vec3(size, 1, size));
        g->addComponent<BoxCollider>();
        return g;
    }
    // The height passed in is replaced by the rest height, so callers give 0, and a test that
    // wants the car in the air moves it afterwards. The identity rotation faces it along -Z.
    static GameObject* car(const std::string& name, glm::vec3 at, const CarParameters& p = {}) {
        at.y = CarBuilder::restHeight(p);
        return CarBuilder::build(name, at, glm::quat(1, 0, 0, 0), p);
    }
    // Runs until the car's speed stops changing; returns it.
    static float settledSpeed(CarController& c, int maxFrames) {
        // Starting at -1 keeps a car still at 0 from counting as settled after the first round.
        float last = -1;
        // Each round is 50 frames, one second, and a change under 0.05 ends the wait. Running out
        // of frames is no failure here: the current speed is returned and the caller's own check
        // decides.
        for (int i = 0; i < maxFrames; i += 50) {
            frames(50);
            if (std::abs(c.speed() - last) < 0.05f) break;
            last = c.speed();
        }
        return c.speed();
    }
    // ASSERT_TRUE returns from the enclosing function, which therefore has to be void;
    // registration is repeated here because clean() clears the registry.
    static void loadPlayground() {
        SceneManager::registerScene(50, "Playground", scenes::buildPlayground);
        ASSERT_TRUE(SceneManager::loadScene("Playground"));
        frames(1);
    }
};

TEST_F(VehicleTest, ParkedCarRestsOnItsWheelsWithoutJitter) {
    ground();
    GameObject* c = car("Car", glm::vec3(0));
    auto* cc = c->getComponent<CarController>();
    frames(100);
    glm::vec3 p0 = c->transform().position();
    frames(100);
    glm::vec3 p1 = c->transform().position();
    EXPECT_EQ(cc->wheelsOnGround(), 4);
    EXPECT_NEAR(p1.y, CarBuilder::restHeight(cc->parameters()), 0.01f);
    // Two positions taken two seconds apart show creep, which a speed of nearly zero at one
    // instant would not.
    EXPECT_LT(glm::length(p1 - p0), 0.002f);
    EXPECT_LT(glm::length(c->getComponent<Rigidbody>()->velocity()), 0.01f);
    EXPECT_NEAR(cc->rpm(), cc->parameters().idleRpm, 1.0f);
    // The wheel models sit at the wheels: below the mounts by the sagged suspension.
    GameObject* fl = cc->wheelModel(CarController::FrontLeft);
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(fl->name(), "WheelFL");
    EXPECT_NEAR(fl->transform().position().y, cc->parameters().wheelRadius, 0.01f);
    EXPECT_LT(fl->transform().position().x, 0.0f);
    EXPECT_LT(fl->transform().position().z, 0.0f);  // front is -Z
}

TEST_F(VehicleTest, CarSettlesAtItsTopSpeedAndHalfOfIt) {
    for (float top : {160.0f, 80.0f}) {
        clean();
        ground();
        CarParameters p;
        p.maxspeed = top;
        GameObject* c = car("Car", glm::vec3(0, 0, 1400), p);
        auto* cc = c->getComponent<CarController>();
        CarInput::set(1, 0);
        float v = settledSpeed(*cc, 3000);
        EXPECT_NEAR(v, top, top * 0.03f) << "top speed " << top;
        // The revs peak at the same engine limit whichever top speed is set, so the limit and the
        // top speed have to be reached together.
        EXPECT_NEAR(cc->rpm(), p.maxEngineRpm, p.maxEngineRpm * 0.05f);
        EXPECT_GT(cc->forwardSpeed(), 0.0f);
        EXPECT_LT(c->transform().position().z, 1400.0f);        // forward is -Z
        EXPECT_NEAR(c->transform().position().x, 0.0f, 15.0f);  // and straight
    }
}

TEST_F(VehicleTest, WeakenedTopSpeedTakesEffectWhileDriving) {
    ground();
    GameObject* c = car("Car", glm::vec3(0, 0, 1400));
    auto* cc = c->getComponent<CarController>();
    CarInput::set(1, 0);
    settledSpeed(*cc, 3000);
    // Both limits are halved while the car runs at full throttle, so it must slow from about 160
    // to 80 with the input unchanged.
    cc->setMaxSpeed(cc->maxspeed() / 2);
    cc->setMaxEngineRpm(cc->maxEngineRpm() / 2);
    EXPECT_NEAR(settledSpeed(*cc, 3000), 80.0f, 2.4f);
    EXPECT_LE(cc->rpm(), cc->maxEngineRpm() + 1.0f);
    cc->setMaxSpeed(-5);  // refused
    EXPECT_FLOAT_EQ(cc->maxspeed(), 80.0f);
}

TEST_F(VehicleTest, ControlInputOffRollsOutToAStop) {
    ground();
    GameObject* c = car("Car", glm::vec3(0, 0, 1400));
    auto* cc = c->getComponent<CarController>();
    CarInput::set(1, 0);
    frames(300);
    ASSERT_GT(cc->speed(), 100.0f);
    cc->setControlInput(false);
    float before = cc->speed();
    frames(50);
    EXPECT_LT(cc->speed(), before);
    EXPECT_GT(cc->speed(), before * 0.5f);  // rolling out, not braking
    // CarInput still holds full throttle; with control off the applied throttle is zero all the
    // same.
    EXPECT_FLOAT_EQ(cc->appliedInput().throttle, 0.0f);
    frames(3000);
    EXPECT_LT(cc->speed(), 0.5f);
    EXPECT_EQ(cc->wheelsOnGround(), 4);
}

TEST_F(VehicleTest, SteeringRightTurnsRightAndBrakingStops) {
    ground();
    GameObject* c = car("Car", glm::vec3(0));
    auto* cc = c->getComponent<CarController>();
    CarInput::set(0.6f, 1);
    frames(150);
    EXPECT_GT(c->transform().position().x, 2.0f);
    EXPECT_GT(cc->steerAngle(), 5.0f);
    // Negative throttle brakes while the car rolls forward and then backs it up. forwardSpeed() is
    // signed, so a value below -5 shows it is reversing.
    CarInput::set(-1, 0);
    frames(150);
    // Braked, then backed up, no faster than the reverse speed.
    EXPECT_LT(cc->forwardSpeed(), -5.0f);
    EXPECT_LT(cc->speed(), cc->parameters().reverseSpeed + 1.0f);
    CarInput::set(0, 0, true);
    frames(150);
    EXPECT_LT(cc->speed(), 0.5f);
    EXPECT_GT(c->transform().up().y, 0.95f);
}

TEST_F(VehicleTest, DisabledControllerLeavesAnInertBody) {
    ground();
    GameObject* c = car("Car", glm::vec3(0));
    auto* cc = c->getComponent<CarController>();
    frames(20);
    // A wreck: wheel colliders off, controller off; the body drops onto its belly.
    for (WheelCollider* w : cc->wheelColliders()) w->gameObject().setActive(false);
    cc->setEnabled(false);
    CarInput::set(1, 0);
    frames(100);
    // Half the body height is where the origin sits when the body lies flat on the ground, with no
    // suspension under it.
    EXPECT_NEAR(c->transform().position().y, cc->parameters().bodySize.y / 2, 0.05f);
    EXPECT_LT(c->getComponent<Rigidbody>()->velocity().z, 0.05f);
    EXPECT_EQ(cc->wheelsOnGround(), 0);
}

TEST_F(VehicleTest, LosingOneWheelRebuildsTheVehicleWithTheRest) {
    ground();
    GameObject* c = car("Car", glm::vec3(0));
    auto* cc = c->getComponent<CarController>();
    frames(20);
    cc->wheelCollider(CarController::RearRight)->gameObject().setActive(false);
    frames(60);
    // Two is enough to ask for, since a car tipped onto its bare corner may lift another wheel.
    // The points compared next lie 2 m behind the origin, 0.9 m to either side, +X being the
    // right.
    EXPECT_GE(cc->wheelsOnGround(), 2);
    // Tipped on the missing corner: the rear right sits lower.
    EXPECT_LT(c->transform().transformPoint(glm::vec3(0.9f, 0, 2)).y,
              c->transform().transformPoint(glm::vec3(-0.9f, 0, 2)).y);
}

TEST_F(VehicleTest, FrozenWorldZHoldsACarAgainstAPush) {
    ground();
    GameObject* held = car("Held", glm::vec3(0));
    held->getComponent<Rigidbody>()->setConstraints(kFreezePositionZ);
    GameObject* pusher = car("Pusher", glm::vec3(0, 0, 12));
    CarInput::set(1, 0);  // both read the shared input: both push forward (-Z)
    frames(300);
    // The mass centre is held; the origin above it may sway by a hair as the car pitches.
    EXPECT_NEAR(held->transform().position().z, 0.0f, 0.01f);
    EXPECT_GT(pusher->transform().position().z, 4.0f);  // it was stopped behind the held car
    held->getComponent<Rigidbody>()->setConstraints(kConstraintsNone);
    frames(100);
    EXPECT_LT(held->transform().position().z, -5.0f);  // released at the start: it drives off
}

TEST_F(VehicleTest, TeleportedCarEntersTheTriggerItLandsIn) {
    ground();
    GameObject* finish = GameObject::create("Finish");
    finish->setTag("finish");
    // The volume spans 95 to 105 in x and z and 0 to 3 in y, so the spot the car is moved to below
    // lies inside it.
    finish->transform().setPosition(glm::vec3(100, 1.5f, 100));
    finish->transform().setLocalScale(glm::vec3(10, 3, 10));
    finish->addComponent<BoxCollider>()->setTrigger(true);
    GameObject* c = car("Car", glm::vec3(0));
    auto* log = c->addComponent<TriggerLog>();
    frames(50);
    // Clearing the velocity keeps the car from rolling out of the volume after the move, which
    // would spoil the check for no exits.
    c->getComponent<Rigidbody>()->setVelocity(glm::vec3(0));
    c->transform().setPosition(glm::vec3(100, 0.8f, 100));
    frames(1);
    EXPECT_EQ(log->enters, 1);
    frames(20);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    EXPECT_EQ(c->getComponent<CarController>()->wheelsOnGround(), 4);
}

TEST_F(VehicleTest, CarLandsOnItsWheelsFromARollingJump) {
    ground();
    GameObject* c = car("Car", glm::vec3(0, 0, 0));
    // Thrown up with a tumble about its nose and a pitch.
    c->transform().setPosition(glm::vec3(0, 6, 0));
    c->transform().setEulerAngles(glm::vec3(25, 0, 70));
    auto* rb = c->getComponent<Rigidbody>();
    rb->setVelocity(glm::vec3(0, 6, -15));
    rb->setAngularVelocity(glm::vec3(1.5f, 0, 3.0f));
    // Eight seconds cover flight, landing and settling. An up.y over 0.9 then means the car is
    // within about 26 degrees of upright.
    frames(400);
    EXPECT_GT(c->transform().up().y, 0.9f);
    EXPECT_EQ(c->getComponent<CarController>()->wheelsOnGround(), 4);
}

TEST_F(VehicleTest, CarLeftOnItsRoofOrSideIsPutBackOnItsWheels) {
    // Dropped still onto its roof, either side or its nose: nothing but the controller's own
    // righting can get it back on its wheels, and it does within a few seconds, heading kept.
    struct Case {
        const char* name;
        glm::vec3 euler;
    };
    for (const Case& k :
         {Case{"roof", {0, 30, 180}}, Case{"left side", {0, 30, 90}},
          Case{"right side", {0, 30, -90}}, Case{"roof, nose down", {160, 30, 0}}}) {
        SCOPED_TRACE(k.name);
        clean();
        ground();
        GameObject* c = car("Car", glm::vec3(0));
        c->transform().setPosition(glm::vec3(0, 2, 0));
        c->transform().setEulerAngles(k.euler);
        glm::vec3 was = c->transform().forward();
        frames(250);
        EXPECT_GT(c->transform().up().y, 0.95f);
        EXPECT_EQ(c->getComponent<CarController>()->wheelsOnGround(), 4);
        glm::vec3 f = c->transform().forward();
        EXPECT_GT(glm::length(glm::vec2(f.x, f.z)), 0.9f);
        // Heading means little for a nose near vertical, whose flattened direction is close to
        // zero length. At a pitch of 160 degrees the vertical part is about 0.34, under the limit,
        // so that case is compared too; 0.95 allows about 18 degrees of turn.
        if (std::abs(was.y) < 0.5f) {
            EXPECT_GT(glm::dot(f, glm::normalize(glm::vec3(was.x, 0, was.z))), 0.95f);
        }
        EXPECT_LT(glm::length(glm::vec2(c->transform().position().x, c->transform().position().z)),
                  3.0f);
    }
}

TEST_F(VehicleTest, FollowCameraKeepsBehindAndAboveItsCar) {
    ground();
    GameObject* c = car("Car", glm::vec3(0));
    GameObject* cam = GameObject::create("Cam");
    auto* follow = cam->addComponent<FollowCamera>();
    follow->setTarget(c);
    follow->setDistance(8);
    follow->setHeight(4);
    frames(2);
    glm::vec3 p = cam->transform().position();
    EXPECT_NEAR(p.z - c->transform().position().z, 8.0f, 0.05f);  // behind: the car faces -Z
    EXPECT_NEAR(p.y - c->transform().position().y, 4.0f, 0.05f);
    // Below 1 the camera is tilted, not level; above 0.8 it is within about 37 degrees of the
    // car's heading. Looking from 8 m back and 4 m up straight at the origin would give 8 / 8.94,
    // about 0.89.
    EXPECT_LT(glm::dot(cam->transform().forward(), glm::vec3(0, 0, -1)), 1.0f);
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::vec3(0, 0, -1)), 0.8f);
    // Settable position: it starts from there and catches up smoothly.
    follow->setPosition(glm::vec3(50, 10, 50));
    // One frame from x = 50 must leave the camera beyond 20, so it eases back and does not jump.
    frames(1);
    EXPECT_GT(cam->transform().position().x, 20.0f);
    frames(100);
    EXPECT_NEAR(cam->transform().position().x, 0.0f, 0.1f);
    follow->setDistance(2.16f);
    follow->setHeight(1.8f);
    frames(100);
    EXPECT_NEAR(cam->transform().position().y - c->transform().position().y, 1.8f, 0.05f);
    // Disabled, it leaves its transform alone.
    follow->setEnabled(false);
    cam->transform().setPosition(glm::vec3(1, 2, 3));
    frames(5);
    EXPECT_EQ(cam->transform().position(), glm::vec3(1, 2, 3));
}

// The camera never looks through what stands behind the car: a wall pulls it in on the car's
// side at once, the ground holds it above, and with the way clear it eases back out.
TEST_F(VehicleTest, FollowCameraStaysOnTheCarsSideOfWallsAndGround) {
    ground();
    GameObject* c = car("Car", glm::vec3(0));
    GameObject* wall = GameObject::create("Wall");
    wall->transform().setPosition(glm::vec3(0, 2, 4));
    // The wall spans 3.75 to 4.25 in z, 10 m to either side and up to y = 6, so it stands between
    // the car and the camera's wanted place 8 m behind.
    wall->transform().setLocalScale(glm::vec3(20, 8, 0.5f));
    wall->addComponent<BoxCollider>();
    GameObject* cam = GameObject::create("Cam");
    auto* follow = cam->addComponent<FollowCamera>();
    follow->setTarget(c);
    follow->setDistance(8);
    follow->setHeight(3);
    // Checked on each frame, because the camera must not pass through the wall even for one frame
    // on its way to a good place.
    for (int f = 0; f < 30; ++f) {
        frames(1);
        glm::vec3 p = cam->transform().position();
        ASSERT_LT(p.z, 4.0f - 0.25f) << "frame " << f << ": the camera went into the wall";
        ASSERT_GT(p.z, c->transform().position().z) << "frame " << f;
    }
    GameObject::destroy(wall);
    frames(150);
    EXPECT_NEAR(cam->transform().position().z - c->transform().position().z, 8.0f, 0.1f);
    // Asked to sit below the ground, it stays above it.
    follow->setHeight(-3);
    for (int f = 0; f < 100; ++f) {
        frames(1);
        ASSERT_GT(cam->transform().position().y, 0.1f) << "frame " << f;
    }
}

TEST_F(VehicleTest, FollowCameraHidesTheCarsInItsWayAndShowsThemOnceClear) {
    // An opponent parked across the line of sight, one beside the camera's edge of view and one
    // well off it: the first two hide (the camera would look through them or from inside one),
    // the third stays; driven clear, they show again, and a renderer someone else turned off
    // stays off.
    ground();
    GameObject* c = car("Car", glm::vec3(0));
    GameObject* across = car("Across", glm::vec3(0, 0, 5));
    GameObject* beside = car("Beside", glm::vec3(1.5f, 0, 7.5f));
    GameObject* away = car("Away", glm::vec3(15, 0, 4));
    auto renderers = [](GameObject* g) { return g->getComponentsInChildren<MeshRenderer>(); };
    for (GameObject* g : {c, across, beside, away}) {
        auto paint = Material::create("Standard", {0.8f, 0.2f, 0.2f, 1});
        MeshRenderer::addPrimitiveChild(g, "Body", Primitive::Box, paint, {0, 0.2f, 0},
                                        {1.8f, 0.8f, 4.2f});
        for (int i = 0; i < 3; ++i)
            MeshRenderer::addPrimitiveChild(g, "Part" + std::to_string(i), Primitive::Box, paint,
                                            {0, 0.8f, -1.0f + i}, {1.4f, 0.5f, 0.8f});
    }
    auto shown = [&](GameObject* g) {
        int n = 0;
        for (MeshRenderer* r : renderers(g)) n += r->enabled() ? 1 : 0;
        return n;
    };
    ASSERT_GT(renderers(across).size(), 3u);
    // The far car keeps one renderer switched off by the test, so its expected count is one less
    // than its total, and the camera must not switch it on.
    MeshRenderer* theirs = renderers(away).front();
    theirs->setEnabled(false);
    GameObject* cam = GameObject::create("Cam");
    auto* follow = cam->addComponent<FollowCamera>();
    follow->setTarget(c);
    follow->setDistance(8);
    follow->setHeight(0.3f);  // level with the bodies, so the sight line runs through them
    follow->lookHeight = 0.1f;
    frames(5);
    EXPECT_EQ(shown(across), 0) << "the car across the line of sight";
    EXPECT_EQ(shown(beside), 0) << "the car at the edge of the view near the camera";
    EXPECT_EQ(shown(away), static_cast<int>(renderers(away).size()) - 1);
    EXPECT_EQ(shown(c), static_cast<int>(renderers(c).size())) << "never the car it follows";
    for (GameObject* g : {across, beside}) g->transform().setPosition(glm::vec3(-30, 1, 0));
    frames(3);
    EXPECT_EQ(shown(across), static_cast<int>(renderers(across).size()));
    EXPECT_EQ(shown(beside), static_cast<int>(renderers(beside).size()));
    EXPECT_FALSE(theirs->enabled());
    EXPECT_EQ(follow->hiddenCount(), 0);
    // Disabled (a finish camera takes over), the rig hands back what it hid.
    across->transform().setPosition(glm::vec3(0, 1, 5));
    frames(3);
    ASSERT_EQ(shown(across), 0);
    // No frame runs between this and the next check, so the renderers have to come back within the
    // disabling itself.
    follow->setEnabled(false);
    EXPECT_EQ(shown(across), static_cast<int>(renderers(across).size()));
}

TEST_F(VehicleTest, HeldBrakesStopACarUnderFullThrottle) {
    ground();
    GameObject* c = car("Car", glm::vec3(0, 0, 1400));
    auto* cc = c->getComponent<CarController>();
    CarInput::set(1, 0);
    frames(300);
    ASSERT_GT(cc->speed(), 100.0f);
    // The throttle input stays at 1 throughout, so the held brakes have to win over it, and
    // letting go needs no new input.
    cc->setBrakesHeld(true);
    frames(250);  // 5 s: from 100 km/h a braking car stops in well under that
    EXPECT_LT(cc->speed(), 0.5f);
    EXPECT_EQ(cc->wheelsOnGround(), 4);
    cc->setBrakesHeld(false);
    frames(100);
    EXPECT_GT(cc->speed(), 10.0f) << "let go, it drives again";
}

TEST_F(VehicleTest, ComputerCarsLapThePlaygroundLoop) {
    loadPlayground();
    auto* ai = SceneManager::find("AICar0")->getComponent<AIDriver>();
    ASSERT_NE(ai, nullptr);
    int frame = 0;
    float slowTime = 0;
    for (; frame < 20000 && ai->laps() < 3; ++frame) {
        frames(1);
        auto* cc = ai->gameObject().getComponent<CarController>();
        // Only an unbroken spell below 5 km/h adds up: a frame at 5 or more sets it back to zero.
        // The limit of 6 s is 300 slow frames in a row.
        slowTime = cc->speed() < 5 ? slowTime + 0.02f : 0;
        ASSERT_LT(slowTime, 6.0f) << "stuck at " << ai->gameObject().transform().position().x
                                  << ", " << ai->gameObject().transform().position().z;
    }
    EXPECT_GE(ai->laps(), 3);
    for (const char* name : {"AICar0", "AICar1", "AICar2"})
        EXPECT_GT(SceneManager::find(name)->transform().up().y, 0.9f) << name;
}

TEST_F(VehicleTest, ChasingCarReachesAStillTarget) {
    ground();
    GameObject* target = GameObject::create("Target");
    // About 72 m away and behind the car, which faces -Z, so it has to turn round first.
    target->transform().setPosition(glm::vec3(-40, 0, 60));
    GameObject* c = car("Hunter", glm::vec3(0));
    auto* ai = c->addComponent<AIDriver>();
    ai->setChaseTarget(target);
    ai->setMode(AIDriver::Mode::ChaseTarget);
    ai->setMaxSpeed(50);
    // Keeps the closest approach, so a car that brushes past the target and drives on still
    // counts. Height is left out by measuring at about the car's own, y = 0.7.
    float best = 1e9f;
    for (int i = 0; i < 1500 && best > 3.0f; ++i) {
        frames(1);
        best = std::min(best, glm::length(c->transform().position() - glm::vec3(-40, 0.7f, 60)));
    }
    EXPECT_LE(best, 3.0f);
}

TEST_F(VehicleTest, ChasingCarKeepsToItsTopSpeedAllTheWay) {
    // Sent from 150 m away at a 30 km/h driver: it gets there, never much faster than 30.
    ground();
    GameObject* target = GameObject::create("Target");
    target->transform().setPosition(glm::vec3(0, 0, -150));
    GameObject* c = car("Hunter", glm::vec3(0));
    auto* ai = c->addComponent<AIDriver>();
    ai->setChaseTarget(target);
    ai->setMode(AIDriver::Mode::ChaseTarget);
    // 30 km/h is 8.3 m/s, so 150 m take about 18 s of the 30 s that the loop allows.
    ai->setMaxSpeed(30);
    auto* cc = c->getComponent<CarController>();
    float fastest = 0, best = 1e9f;
    for (int i = 0; i < 1500 && best > 3.0f; ++i) {
        frames(1);
        fastest = std::max(fastest, cc->speed());
        best = std::min(best, glm::length(c->transform().position() - glm::vec3(0, 0.7f, -150)));
    }
    EXPECT_LE(best, 3.0f);
    EXPECT_GT(fastest, 25.0f);
    EXPECT_LT(fastest, 33.0f);
}

TEST_F(VehicleTest, CarStuckNoseFirstIntoAWallGetsFree) {
    ground();
    GameObject* wall = GameObject::create("Wall");
    // The near face is at z = -3.5 and the wall reaches 5 m to either side, with the first
    // waypoint behind it, so the way there is round an end.
    wall->transform().setPosition(glm::vec3(0, 2, -4));
    wall->transform().setLocalScale(glm::vec3(10, 4, 1));
    wall->addComponent<BoxCollider>();
    GameObject* c = car("Car", glm::vec3(0, 0, -1));  // nose against the wall
    auto* route = GameObject::create("Route")->addComponent<WaypointRoute>(
        std::vector<glm::vec3>{{0, 0, -60}, {0, 0, 60}});
    auto* ai = c->addComponent<AIDriver>();
    ai->setRoute(route);
    ai->setMaxSpeed(40);
    ai->setPassRadius(6);
    bool reversed = false;
    // The waypoint index moves from 0 to 1 when the first one is passed, which ends the loop
    // early; reversing is noted on the way because it may be over by then.
    for (int i = 0; i < 1500 && ai->currentWaypoint() == 0; ++i) {
        frames(1);
        reversed = reversed || ai->reversing();
    }
    EXPECT_TRUE(reversed);
    // Free: it backed off, drove round the wall's end and reached the waypoint behind it.
    EXPECT_EQ(ai->currentWaypoint(), 1);
    EXPECT_LT(c->transform().position().z, -45.0f);
}

TEST_F(VehicleTest, DerbyDriverLetsGoOfACaughtCarUntilItIsPutBack) {
    ground();
    GameObject* catcher = GameObject::create("OutOfArena");
    catcher->setTag("collider");
    catcher->transform().setPosition(glm::vec3(0, 1, -30));
    // The volume runs from z = -33 to -27 and 20 m to either side, across the straight way to the
    // first waypoint.
    catcher->transform().setLocalScale(glm::vec3(40, 2, 6));
    catcher->addComponent<BoxCollider>()->setTrigger(true);
    GameObject* c = car("opponent Car0", glm::vec3(0));
    auto* route = GameObject::create("Route")->addComponent<WaypointRoute>(
        std::vector<glm::vec3>{{0, 0, -200}, {0, 0, 200}});
    auto* ai = c->addComponent<AIDriver>();
    ai->setRoute(route);
    ai->setDerby(true);
    ai->setMaxSpeed(40);
    for (int i = 0; i < 600 && !ai->leftToScripts(); ++i) frames(1);
    ASSERT_TRUE(ai->leftToScripts());
    frames(3);
    auto* cc = c->getComponent<CarController>();
    EXPECT_FLOAT_EQ(cc->appliedInput().throttle, 0.0f);
    // The game's script puts it back on its route: it drives again.
    c->getComponent<Rigidbody>()->setVelocity(glm::vec3(0));
    c->transform().setPosition(glm::vec3(0, 0.8f, 10));
    frames(2);
    EXPECT_FALSE(ai->leftToScripts());
    frames(20);
    EXPECT_GT(cc->appliedInput().throttle, 0.1f);
    // Without the derby flag the same volume means nothing to the driver.
    ai->setDerby(false);
    // From about z = 10 the volume is some 40 m ahead; twelve seconds at up to 40 km/h, 11 m/s,
    // are enough to go through it.
    for (int i = 0; i < 600; ++i) frames(1);
    EXPECT_FALSE(ai->leftToScripts());
}

TEST_F(VehicleTest, AutopilotDrivesThePlayerCarAlongPointsAndHandsBack) {
    ground();
    GameObject* c = car("Player", glm::vec3(0));
    auto* cc = c->getComponent<CarController>();
    Autopilot* ap = Autopilot::of(*c);
    ASSERT_NE(ap, nullptr);
    // A second call gives back the same Autopilot instead of adding another, and an object that is
    // no car gives null.
    EXPECT_EQ(Autopilot::of(*c), ap);
    GameObject* notACar = GameObject::create("Lamp");
    EXPECT_EQ(Autopilot::of(*notACar), nullptr);
    ap->follow({{0, 0, -40}, {30, 0, -70}, {60, 0, -70}});
    for (int i = 0; i < 2000 && !ap->finished(); ++i) frames(1);
    EXPECT_TRUE(ap->finished());
    // Four more seconds: having finished, the autopilot has to bring the car to rest near the last
    // point, not let it run on.
    frames(200);
    EXPECT_NEAR(c->transform().position().x, 60.0f, 10.0f);
    EXPECT_NEAR(c->transform().position().z, -70.0f, 10.0f);
    EXPECT_LT(cc->speed(), 1.0f);
    ap->hold(1, 0);
    CarInput::set(-1, 0);  // ignored while engaged
    frames(50);
    EXPECT_GT(cc->forwardSpeed(), 10.0f);
    ap->stop();
    frames(100);
    EXPECT_LT(cc->forwardSpeed(), 0.5f);  // the shared input (brake, reverse) drives it again
}

TEST_F(VehicleTest, SameInputsGiveTheSameFinalPositionsToTheBit) {
    // Each run starts from a cleaned world and gives the same inputs for the same number of
    // frames, 400 then 200, so any difference comes from the simulation itself.
    auto run = [this]() {
        clean();
        loadPlayground();
        CarInput::set(1, 0.2f);
        frames(400);
        CarInput::set(0.5f, -0.6f);
        frames(200);
        std::vector<float> out;
        for (const char* name : {"Player", "AICar0", "AICar1", "AICar2", "Chaser", "Box00"}) {
            glm::vec3 p = SceneManager::find(name)->transform().position();
            glm::quat q = SceneManager::find(name)->transform().rotation();
            // Seven floats an object, 42 in all for six names; a[0] and a[2] are therefore the
            // player's x and z.
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return out;
    };
    std::vector<float> a = run();
    std::vector<float> b = run();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes leaves no tolerance: it tells 0 from -0, which == on floats would not.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // And the player really went somewhere.
    EXPECT_GT(std::abs(a[0]) + std::abs(a[2]), 20.0f);
}

}  // namespace
