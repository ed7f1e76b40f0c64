// The touches a step begins, as the effects read them without hooks: once per touch (not while
// it lasts), where and how hard, only with a body involved, a bounded backlog, none after a reset.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// The tests read touches only through takeContacts, which also empties the backlog. SetUp
// therefore resets the world and drains once, so that no touch from an earlier test is counted.
class ContactEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineLoop::reset();
        Physics::resetLayerCollisions();
        Physics::resetWorld();
        drained();
    }
    void TearDown() override { EngineLoop::reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) EngineLoop::frame(0.02);
    }
    static std::vector<ContactEvent> drained() {
        std::vector<ContactEvent> out;
        PhysicsWorld::get().takeContacts(out);
        return out;
    }
    // Gravity is off unless asked for, so a ball keeps its given velocity until it hits something.
    // Its radius is 0.5.
    static GameObject* ball(glm::vec3 at, glm::vec3 velocity, bool gravity = false) {
        GameObject* g = GameObject::create("Ball");
        g->transform().setPosition(at);
        auto* rb = g->addComponent<Rigidbody>();
        rb->setUseGravity(gravity);
        rb->setVelocity(velocity);
        g->addComponent<SphereCollider>(0.5f);
        return g;
    }
    static GameObject* block(glm::vec3 at, glm::vec3 size) {
        GameObject* g = GameObject::create("Block");
        g->transform().setPosition(at);
        g->transform().setLocalScale(size);
        g->addComponent<BoxCollider>();
        return g;
    }
};

// The ball touches when its centre is at x = 2.0, after 5 units at 8 per second: about 0.63 s, or
// 32 of the 60 frames. The remaining frames give a wrongly repeated event time to show. The sign
// of the normal is left open.
TEST_F(ContactEventsTest, ABodyHittingAWallIsOneEventAtTheWallWithItsClosingSpeed) {
    block({3, 2, 0}, {1, 6, 6});  // its face at x = 2.5
    ball({-3, 2, 0}, {8, 0, 0});
    frames(60);
    auto events = drained();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].closingSpeed, 8.0f, 0.3f);
    EXPECT_NEAR(events[0].point.x, 2.5f, 0.1f);
    EXPECT_NEAR(std::abs(events[0].normal.x), 1.0f, 0.05f);
    EXPECT_TRUE(drained().empty());  // taken once
}

TEST_F(ContactEventsTest, ABodyRestingOnTheFloorIsOneTouchNotOneAStep) {
    // The floor's top is at y = 0 and so is the ball's lowest point, so they touch from the start.
    block({0, -0.5f, 0}, {20, 1, 20});
    ball({0, 0.5f, 0}, {0, 0, 0}, true);  // sitting on it
    frames(100);
    auto events = drained();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_LT(events[0].closingSpeed, 0.5f);
}

// The boxes overlap from x = 0.5 to x = 1 but have no Rigidbody, so no touch may be reported.
TEST_F(ContactEventsTest, StaticCollidersTouchingEachOtherAreNoEvent) {
    block({0, 0, 0}, {2, 2, 2});
    block({1.5f, 0, 0}, {2, 2, 2});
    frames(10);
    EXPECT_TRUE(drained().empty());
}

TEST_F(ContactEventsTest, AnUntakenBacklogStopsAtItsBoundAndAResetEmptiesIt) {
    block({0, -0.5f, 0}, {200, 1, 200});
    // Ten columns by eight rows, 3 apart, keep balls of radius 0.5 off one another. The check
    // needs at least kMaxContactEvents touches, so raising that bound may call for more balls.
    for (int i = 0; i < 80; ++i)
        ball({static_cast<float>(i % 10) * 3.0f, 1.0f + static_cast<float>(i / 10) * 0.01f,
              static_cast<float>(i / 10) * 3.0f},
             {0, -5, 0}, true);
    frames(30);
    auto events = drained();
    EXPECT_EQ(events.size(), PhysicsWorld::kMaxContactEvents);
    ball({-50, 1, 0}, {0, -5, 0}, true);
    frames(30);
    PhysicsWorld::get().reset();
    EXPECT_TRUE(drained().empty());
}

}  // namespace
