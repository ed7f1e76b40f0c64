/*
 * Runs small scenes through the engine loop and checks the physics by where bodies end up, by what
 * rays hit and by which trigger and contact hooks fire. Tests build objects, mostly with the
 * fixture's helpers, step time in frames of 0.02 seconds, then read transforms, velocities or the
 * counts and log kept by a Recorder component. The ground helper puts its top at y = 0, so a unit
 * box at rest on it has its centre at 0.5. The world and the layer matrix are process-wide, so the
 * fixture resets them between tests.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes down every trigger and contact hook it hears.
struct Recorder : Component {
    int triggerEnters = 0, triggerExits = 0;
    int contactEnters = 0, contactStays = 0, contactExits = 0;
    // Holds begins and ends in the order they arrive, with the other object's name. Stays are only
    // counted, since they come at every step while a contact lasts.
    std::vector<std::string> log;
    std::vector<Collision> entered;
    void onTriggerEnter(Collider& c) override {
        ++triggerEnters;
        log.push_back("enter " + c.gameObject().name());
    }
    void onTriggerExit(Collider& c) override {
        ++triggerExits;
        log.push_back("exit " + c.gameObject().name());
    }
    void onCollisionEnter(const Collision& c) override {
        ++contactEnters;
        // Copied, because tests read the velocity and the contact points after the frames have
        // run, when the hook's argument may be gone.
        entered.push_back(c);
        log.push_back("touch " + c.gameObject->name());
    }
    void onCollisionStay(const Collision&) override { ++contactStays; }
    void onCollisionExit(const Collision& c) override {
        ++contactExits;
        log.push_back("leave " + c.gameObject->name());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineLoop::reset();
        Physics::resetLayerCollisions();
        Physics::resetWorld();
    }
    void TearDown() override {
        EngineLoop::reset();
        // EngineLoop::reset leaves the layer matrix as it is, so it has to be cleared separately,
        // or a pair ignored here would stay ignored for later tests.
        Physics::resetLayerCollisions();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) EngineLoop::frame(0.02);
    }

    static GameObject* box(const std::string& name, glm::vec3 pos, glm::vec3 size,
                           float mass = 0.0f) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(pos);
        g->transform().setLocalScale(size);
        // A mass of 0 means no Rigidbody, which makes the box static. The collider keeps its
        // default size, and the object's scale gives the box its dimensions.
        if (mass > 0) g->addComponent<Rigidbody>()->setMass(mass);
        g->addComponent<BoxCollider>();
        return g;
    }
    static GameObject* ground() {
        return box("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(100, 1, 100));
    }
    static GameObject* trigger(const std::string& name, glm::vec3 pos, glm::vec3 size) {
        GameObject* g = box(name, pos, size);
        g->getComponent<BoxCollider>()->setTrigger(true);
        return g;
    }
};

TEST_F(PhysicsTest, BodyFallsAndRestsOnStaticBoxAndOnTriangleMesh) {
    // Left: a box ground; right: a two-triangle mesh ground of the same height.
    box("BoxGround", glm::vec3(-10, -0.5f, 0), glm::vec3(10, 1, 10));
    GameObject* mesh = GameObject::create("MeshGround");
    mesh->transform().setPosition(glm::vec3(10, 0, 0));
    mesh->transform().setLocalScale(glm::vec3(5, 1, 5));  // the mesh follows its object's scale
    // The corners at plus and minus 1 become a 10 by 10 square through the scale of 5. The index
    // orders 0, 2, 1 and 0, 3, 2 make both triangles face +Y, towards the falling body.
    mesh->addComponent<MeshCollider>(
        std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
        std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    GameObject* a = box("A", glm::vec3(-10, 3, 0), glm::vec3(1), 1);
    GameObject* b = box("B", glm::vec3(10, 1.2f, 0), glm::vec3(1), 1);
    frames(150);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b->transform().position().x, 10.0f, 0.05f);
    EXPECT_LT(glm::length(b->getComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsTest, BodyDroppedThroughTriggerEntersOnceAndExitsOnce) {
    // The zone spans y from 4.5 to 5.5, so the ball of radius 0.3 overlaps it while its centre is
    // between 5.8 and 4.2. There is no ground in this scene to stop the ball.
    GameObject* zone = trigger("Zone", glm::vec3(0, 5, 0), glm::vec3(4, 1, 4));
    auto* zoneLog = zone->addComponent<Recorder>();
    GameObject* ball = GameObject::create("Ball");
    ball->transform().setPosition(glm::vec3(0, 10, 0));
    ball->addComponent<Rigidbody>();
    ball->addComponent<SphereCollider>(0.3f);
    auto* ballLog = ball->addComponent<Recorder>();
    frames(100);  // falls through the zone and well below it
    ASSERT_LT(ball->transform().position().y, 0.0f);
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->contactEnters, 0);  // a trigger never pushes nor touches
}

TEST_F(PhysicsTest, TeleportedSleepingBodyEntersTriggerAtNextStep) {
    ground();
    GameObject* zone = trigger("Finish", glm::vec3(20, 1, 0), glm::vec3(4, 2, 4));
    (void)zone;
    GameObject* crate = box("Crate", glm::vec3(0, 0.5f, 0), glm::vec3(1), 1);
    auto* log = crate->addComponent<Recorder>();
    frames(200);  // long enough to fall asleep
    ASSERT_EQ(log->triggerEnters, 0);
    crate->getComponent<Rigidbody>()->setVelocity(glm::vec3(0));
    // The jump is made through the transform. The position check after one step shows that the
    // physics took over the new place instead of writing its old one back.
    crate->transform().setPosition(glm::vec3(20, 0.5f, 0));
    frames(1);
    EXPECT_EQ(log->triggerEnters, 1);
    EXPECT_NEAR(crate->transform().position().x, 20.0f, 1e-3f);
    // And back out: it leaves at the next step.
    crate->transform().setPosition(glm::vec3(0, 0.5f, 0));
    frames(1);
    EXPECT_EQ(log->triggerExits, 1);
}

// The gap between the surfaces is 6 - 1 = 5 and closes at 4 + 6 = 10 per second, so they meet
// after about 0.5 s, or 25 of the 60 frames. The relative velocity is the other body's minus one's
// own, taken from before the bounce: A gets -6 - 4 = -10, B gets 4 - (-6) = 10. The normal points
// away from the other body, so its sign differs per side too.
TEST_F(PhysicsTest, MeetingBodiesReportRelativeSpeedAndSurfacePoints) {
    GameObject* a = GameObject::create("A");
    a->transform().setPosition(glm::vec3(-3, 2, 0));
    auto* ra = a->addComponent<Rigidbody>();
    ra->setUseGravity(false);
    ra->setVelocity(glm::vec3(4, 0, 0));
    a->addComponent<SphereCollider>(0.5f);
    auto* la = a->addComponent<Recorder>();
    GameObject* b = GameObject::create("B");
    b->transform().setPosition(glm::vec3(3, 2, 0));
    auto* rb = b->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(2);
    rb->setVelocity(glm::vec3(-6, 0, 0));
    b->addComponent<SphereCollider>(0.5f);
    auto* lb = b->addComponent<Recorder>();
    frames(60);
    ASSERT_EQ(la->contactEnters, 1);
    ASSERT_EQ(lb->contactEnters, 1);
    const Collision& ca = la->entered[0];
    EXPECT_EQ(ca.gameObject, b);
    EXPECT_NEAR(glm::length(ca.relativeVelocity), 10.0f, 0.3f);
    EXPECT_NEAR(ca.relativeVelocity.x, -10.0f, 0.3f);  // B as seen from A comes at it along -X
    EXPECT_NEAR(lb->entered[0].relativeVelocity.x, 10.0f, 0.3f);
    ASSERT_FALSE(ca.contacts.empty());
    for (const ContactPoint& p : ca.contacts) {
        // On both surfaces: half a metre from each centre at the moment of contact, give or
        // take the step's travel.
        EXPECT_NEAR(p.normal.x, -1.0f, 0.05f);  // pushes A away from B
        EXPECT_NEAR(p.point.y, 2.0f, 0.05f);
    }
    ASSERT_FALSE(lb->entered[0].contacts.empty());
    EXPECT_NEAR(lb->entered[0].contacts[0].normal.x, 1.0f, 0.05f);
    // They bounced apart: the contact ended once, on both.
    EXPECT_EQ(la->contactExits, 1);
    EXPECT_EQ(lb->contactExits, 1);
}

TEST_F(PhysicsTest, ContactPointLiesOnBothSurfaces) {
    ground();
    // The underside starts 0.1 above the ground, so 15 frames cover the landing. The corners are
    // at x = 2.5 and x = 3.5, hence the distance of 0.5 from 3 checked below.
    GameObject* c = box("Crate", glm::vec3(3, 0.6f, -2), glm::vec3(1), 1);
    auto* log = c->addComponent<Recorder>();
    frames(15);
    ASSERT_EQ(log->contactEnters, 1);
    for (const ContactPoint& p : log->entered[0].contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_NEAR(std::abs(p.point.x - 3.0f), 0.5f, 0.03f);  // at the crate's corners
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    }
    frames(10);
    EXPECT_GE(log->contactStays, 9);  // every step while resting
    EXPECT_EQ(log->contactExits, 0);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherCollideNorReport) {
    GameObject* floor = ground();
    floor->setLayer(10);
    auto* floorLog = floor->addComponent<Recorder>();
    GameObject* ghost = box("Ghost", glm::vec3(0, 2, 0), glm::vec3(1), 1);
    ghost->setLayer(8);
    auto* ghostLog = ghost->addComponent<Recorder>();
    GameObject* solid = box("Solid", glm::vec3(5, 2, 0), glm::vec3(1), 1);
    solid->setLayer(9);
    // Only the pair 8 and 10 is ignored: the ghost falls through while the solid box on layer 9
    // lands on the same floor. The pair has no order, so asking for 10 and 8 gives the same
    // answer.
    Physics::ignoreLayerCollision(8, 10, true);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(10, 8));
    frames(60);
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(ghostLog->contactEnters, 0);
    EXPECT_EQ(floorLog->log, (std::vector<std::string>{"touch Solid"}));

    // The matrix is process-wide: it outlasts the scene.
    EngineLoop::reset();
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(8, 10));
    Physics::ignoreLayerCollision(8, 10, false);
    ground()->setLayer(10);
    GameObject* again = box("Again", glm::vec3(0, 2, 0), glm::vec3(1), 1);
    again->setLayer(8);
    frames(60);
    EXPECT_NEAR(again->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, IgnoringLayersWhileTouchingDropsTheContact) {
    GameObject* floor = ground();
    floor->setLayer(10);
    GameObject* crate = box("Crate", glm::vec3(0, 0.5f, 0), glm::vec3(1), 1);
    crate->setLayer(8);
    auto* log = crate->addComponent<Recorder>();
    frames(20);
    ASSERT_EQ(log->contactEnters, 1);
    // Set while the crate is resting: the existing contact must end with one exit, and the crate
    // must start falling although nothing else moved it.
    Physics::ignoreLayerCollision(8, 10, true);
    frames(30);
    EXPECT_LT(crate->transform().position().y, -0.5f);
    EXPECT_EQ(log->contactExits, 1);
}

TEST_F(PhysicsTest, BadLayersAreRefused) {
    // Layers run from 0 to 31. Going through the whole matrix afterwards shows that a refused call
    // did not mark some other pair instead.
    Physics::ignoreLayerCollision(8, 32, true);
    Physics::ignoreLayerCollision(-1, 3, true);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics::getIgnoreLayerCollision(a, b));
}

TEST_F(PhysicsTest, FrozenWorldZHoldsAgainstAPush) {
    ground();
    GameObject* held = box("Held", glm::vec3(0, 0.5f, 0), glm::vec3(1), 1);
    auto* rb = held->getComponent<Rigidbody>();
    rb->setConstraints(kFreezePositionZ);
    GameObject* ram = box("Ram", glm::vec3(0, 0.5f, 4), glm::vec3(1), 5);
    ram->getComponent<Rigidbody>()->setVelocity(glm::vec3(0, 0, -8));
    frames(60);
    EXPECT_FLOAT_EQ(held->transform().position().z, 0.0f);
    // Both boxes are 1 deep, so the ram's centre stops about 1.0 from the held one at z = 0; the
    // limit of 0.9 allows for a little overlap.
    EXPECT_GT(ram->transform().position().z, 0.9f);  // the ram stopped against it
    rb->setConstraints(kConstraintsNone);
    rb->setVelocity(glm::vec3(0, 0, -3));
    frames(10);
    EXPECT_LT(held->transform().position().z, -0.3f);  // released: it moves again
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndHitsButCarriesOthers) {
    ground();
    GameObject* lift = box("Lift", glm::vec3(0, 3, 0), glm::vec3(2, 0.2f, 2), 10);
    auto* rb = lift->getComponent<Rigidbody>();
    rb->setKinematic(true);
    // The lift's top is at 3 + 0.1 and the rock's half height is 0.25, so the rock should settle
    // at 3.35. It is five times as heavy as the lift and arrives at speed, yet must not move it.
    GameObject* rock = box("Rock", glm::vec3(0, 8, 0), glm::vec3(0.5f), 50);
    rock->getComponent<Rigidbody>()->setVelocity(glm::vec3(0, -5, 0));
    frames(80);
    EXPECT_FLOAT_EQ(lift->transform().position().y, 3.0f);
    EXPECT_NEAR(rock->transform().position().y, 3.1f + 0.25f, 0.05f);  // resting on the lift
    // Moving the kinematic body by its transform carries the rock up with it.
    for (int i = 0; i < 50; ++i) {
        // Fifty moves of 0.02, with a frame after each, raise the lift from 3 to 4, so its top
        // ends at 4.1.
        lift->transform().setPosition(glm::vec3(0, 3 + 0.02f * (i + 1), 0));
        frames(1);
    }
    EXPECT_NEAR(rock->transform().position().y, 4.1f + 0.25f, 0.08f);
    // Back to dynamic: it falls.
    rb->setKinematic(false);
    frames(60);
    EXPECT_LT(lift->transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, VelocityChangeAtPointAddsThatVelocity) {
    GameObject* b = box("Car", glm::vec3(0, 10, 0), glm::vec3(2, 1, 4), 1200);
    auto* rb = b->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity(glm::vec3(1, 0, 0));
    frames(1);
    glm::vec3 before = rb->velocity();
    // No frame runs between this call and the next read, so the change must show at once. It is a
    // velocity, not an impulse: the mass of 1200 does not divide it.
    rb->addVelocityChangeAtPoint(glm::vec3(0, 3, 3), glm::vec3(0.5f, 10.2f, 1.5f));
    glm::vec3 change = rb->velocity() - before;
    EXPECT_NEAR(change.x, 0.0f, 1e-4f);
    EXPECT_NEAR(change.y, 3.0f, 1e-4f);
    EXPECT_NEAR(change.z, 3.0f, 1e-4f);
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);  // off-centre: it also spins
    // Before the body exists (still being built) the change waits for it.
    GameObject* later = nullptr;
    {
        BuildScope scope;
        later = box("Later", glm::vec3(10, 10, 0), glm::vec3(1), 2);
        // With VelocityChange the mass of 2 plays no part, so z is expected to reach 3 and not 1.5
        // once the scope has closed and a frame has run.
        later->getComponent<Rigidbody>()->addForce(glm::vec3(0, 0, 3), ForceMode::VelocityChange);
    }
    later->getComponent<Rigidbody>()->setUseGravity(false);
    frames(1);
    EXPECT_NEAR(later->getComponent<Rigidbody>()->velocity().z, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, RaycastFindsNearestColliderWithinMaskSkippingTriggers) {
    ground()->setLayer(0);
    trigger("Zone", glm::vec3(0, 3, 0), glm::vec3(4, 1, 4));
    GameObject* crate = box("Crate", glm::vec3(0, 1.5f, 0), glm::vec3(1), 1);
    crate->setLayer(5);
    RaycastHit hit;
    // The ray starts at y = 10 and the crate's top is at 1.5 + 0.5 = 2, hence the distance of 8.
    // The zone's top at 3.5 is nearer, yet it is passed over unless triggers are asked for. No
    // frame has run, so new colliders must be visible to rays at once.
    ASSERT_TRUE(Physics::raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 50, hit));
    EXPECT_EQ(hit.gameObject(), crate);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, crate->getComponent<Rigidbody>());
    // The mask lets through layer 0 only, so the crate on layer 5 is skipped and the ground below
    // it is hit.
    ASSERT_TRUE(Physics::raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 50, hit, 1u << 0));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    ASSERT_TRUE(Physics::raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 50, hit,
                                 Physics::kAllLayers, true));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
    // A length of 5 ends at y = 5, above the zone, the crate and the ground.
    EXPECT_FALSE(Physics::raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 5));
    EXPECT_FALSE(Physics::raycast(glm::vec3(0, 10, 0), glm::vec3(0), 50));
}

TEST_F(PhysicsTest, CompoundChildCollidersReportToChildAndBodyObjects) {
    ground();
    GameObject* car = GameObject::create("Car");
    car->transform().setPosition(glm::vec3(0, 3, 0));
    car->addComponent<Rigidbody>()->setMass(100);
    auto* carLog = car->addComponent<Recorder>();
    // The colliders sit on children without a Rigidbody, so they belong to the car's body. The
    // cabin's underside is 0.5 below the car's centre and the bumper's only 0.25, so the cabin
    // carries the car at y = 0.5.
    GameObject* bumper = GameObject::create("Bumper", car);
    bumper->transform().setLocalPosition(glm::vec3(0, 0, -2));
    bumper->transform().setLocalScale(glm::vec3(2, 0.5f, 0.5f));
    bumper->addComponent<BoxCollider>();
    auto* bumperLog = bumper->addComponent<Recorder>();
    GameObject* cabin = GameObject::create("Cabin", car);
    cabin->transform().setLocalScale(glm::vec3(2, 1, 3));
    cabin->addComponent<BoxCollider>();
    // Covers z from -2.25 to -1.75, which the bumper reaches and the cabin, ending at -1.5, does
    // not.
    trigger("Zone", glm::vec3(0, 0.5f, -2), glm::vec3(0.5f, 1, 0.5f));
    frames(100);
    // One body: both parts came down together.
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(bumper->transform().position().z, -2.0f, 0.05f);
    // Only the bumper reached the small zone; the body's object heard about it too.
    EXPECT_EQ(bumperLog->triggerEnters, 1);
    EXPECT_EQ(carLog->triggerEnters, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(glm::vec3(0, 5, -2), glm::vec3(0, -1, 0), 10, hit, 1u, false));
    EXPECT_EQ(hit.gameObject(), bumper);
    EXPECT_EQ(hit.rigidbody, car->getComponent<Rigidbody>());
}

TEST_F(PhysicsTest, DeactivatingAColliderObjectRemovesItFromTheWorld) {
    GameObject* floor = ground();
    GameObject* crate = box("Crate", glm::vec3(0, 0.5f, 0), glm::vec3(1), 1);
    frames(20);
    EXPECT_EQ(Physics::objectCount(), 2);
    // The crate is resting on the floor by now, so taking the floor away also has to set it moving
    // again.
    floor->setActive(false);
    frames(30);
    EXPECT_LT(crate->transform().position().y, -1.0f);
    EXPECT_EQ(Physics::objectCount(), 1);
    // Destroying goes the same way; then the scene is empty of physics.
    GameObject::destroy(crate);
    frames(1);
    EXPECT_EQ(Physics::objectCount(), 0);
}

TEST_F(PhysicsTest, PartsGivenABodyAtRunTimeFallOffAsLooseBodies) {
    ground();
    GameObject* car = box("Car", glm::vec3(0, 1, 0), glm::vec3(2, 1, 4), 800);
    GameObject* wheel = GameObject::create("Wheel", car);
    wheel->transform().setLocalPosition(glm::vec3(1.5f, 0, 0));
    wheel->transform().setLocalScale(glm::vec3(0.3f, 0.7f, 0.7f));
    frames(50);
    car->getComponent<Rigidbody>()->setKinematic(true);  // the car stays put
    // Without a Rigidbody of its own the wheel's collider would join the car's body, as in the
    // compound test. Given one, it is simulated separately although it stays a child. Its height
    // of 0.7 puts the centre at 0.35 once it lies on the ground.
    wheel->addComponent<Rigidbody>()->setMass(20);
    wheel->addComponent<BoxCollider>();
    wheel->getComponent<Rigidbody>()->setVelocity(glm::vec3(3, 0, 0));
    frames(60);
    EXPECT_EQ(wheel->parent(), car);  // still in the car's tree, but moving on its own
    EXPECT_GT(wheel->transform().position().x, 2.5f);
    EXPECT_NEAR(wheel->transform().position().y, 0.35f, 0.05f);
}

TEST_F(PhysicsTest, HooksMayDestroyAndDeactivateObjects) {
    ground();
    // Both components change the scene from inside a physics hook: Eater destroys the object that
    // set it off, Hider deactivates the ground it has just hit. The frames that follow have to run
    // on with the changed scene.
    struct Eater : Component {
        void onTriggerEnter(Collider& c) override { GameObject::destroy(&c.gameObject()); }
    };
    struct Hider : Component {
        void onCollisionEnter(const Collision& c) override { c.gameObject->setActive(false); }
    };
    GameObject* zone = trigger("Zone", glm::vec3(0, 3, 0), glm::vec3(3, 1, 3));
    zone->addComponent<Eater>();
    GameObject* a = box("A", glm::vec3(0, 5, 0), glm::vec3(0.5f), 1);
    // Gives A a hook of its own for the same pair whose other side destroys A.
    a->addComponent<Recorder>();
    GameObject* b = box("B", glm::vec3(4, 1, 0), glm::vec3(0.5f), 1);
    b->addComponent<Hider>();
    frames(80);
    EXPECT_EQ(SceneManager::find("A"), nullptr);
    EXPECT_FALSE(SceneManager::find("Ground")->activeSelf());
}

TEST_F(PhysicsTest, CapsuleStandsOnItsEnd) {
    ground();
    GameObject* pole = GameObject::create("Pole");
    pole->transform().setPosition(glm::vec3(0, 3, 0));
    auto* rb = pole->addComponent<Rigidbody>();
    rb->setConstraints(kFreezeRotation);
    // Radius 0.25 and height 2 along axis 1, which is y. The height includes the round ends, so
    // the centre rests at 1.0; if they came on top it would be 1.25. The frozen rotation keeps the
    // pole from tipping over.
    pole->addComponent<CapsuleCollider>(0.25f, 2.0f, 1);
    frames(100);
    EXPECT_NEAR(pole->transform().position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, BadMeshDataIsRefusedAndKeepsTheOldMesh) {
    GameObject* g = GameObject::create("Track");
    auto* mesh = g->addComponent<MeshCollider>();
    EXPECT_TRUE(mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1}));
    // Indices 1 and 2 point past the single vertex, and the next call has two indices, which make
    // no whole triangle. After both refusals the first mesh must still have its one triangle.
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}));
    EXPECT_EQ(mesh->triangleCount(), 1);
    EXPECT_FALSE(g->addComponent<Rigidbody>()->isKinematic());
    frames(2);  // a mesh on a dynamic body is refused with a log, no crash
}

// A road longer than one mesh part holds (a strip of quads along +Z) collides along its whole
// length: a body rests on its far end, and rays hit it in every part.
TEST_F(PhysicsTest, AMeshLargerThanOnePartCollidesAsSeveralParts) {
    // At two triangles per quad this gives about 2000 more than one part may hold, which is enough
    // to need a second part.
    const int quads = MeshCollider::kMaxTrianglesPerPart / 2 + 1000;
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    v.reserve(static_cast<size_t>(quads + 1) * 2);
    for (int i = 0; i <= quads; ++i) {
        v.push_back({-4.0f, 0.0f, 0.5f * i});
        v.push_back({4.0f, 0.0f, 0.5f * i});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(quads); ++i) {
        // Corners a and b lie on this row, d and c on the next: 0, 1, 2 and 3 for i = 0. The
        // orders a, c, b and a, d, c make both triangles face up, towards the crate and the rays.
        uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
        idx.insert(idx.end(), {a, c, b, a, d, c});
    }
    const float end = 0.5f * quads;
    GameObject* road = GameObject::create("LongRoad");
    auto* mesh = road->addComponent<MeshCollider>(std::move(v), std::move(idx));
    GameObject* crate = box("Crate", glm::vec3(0, 1.0f, end - 2.0f), glm::vec3(1), 1);
    frames(60);
    EXPECT_EQ(mesh->partCount(), 2);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    for (float z : {1.0f, end * 0.5f, end - 1.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(glm::vec3(2, 5, z), glm::vec3(0, -1, 0), 10, hit)) << z;
        EXPECT_EQ(hit.gameObject(), road) << z;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << z;
    }
}

}  // namespace
