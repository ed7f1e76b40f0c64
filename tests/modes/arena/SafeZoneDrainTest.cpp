// The safe-zone drain's timing: a step at once, one every 3 s, stopped by coming back into the
// zone, ending at no health, and changing nothing once the match is over.
#include <gtest/gtest.h>

#include "modes/arena/SafeZoneDrain.h"
#include "platform/engine/EngineFixture.h"

namespace {

// A car as the arena scripts drain it: 10 health a step, nothing once the match is over.
class DrainedCar : public engine::Component {
  public:
    int Health = 100;
    bool matchOver = false;
    SafeZoneDrain drain;
    int steps = 0;
    void leaveZone() {
        drain.start(*this, [this] {
            ++steps;
            if (Health > 0 && !matchOver && drain.drainRunning) Health -= 10;
            return Health > 0;
        });
    }
    void enterZone() { drain.stop(*this); }
};

class SafeZoneDrainTest : public EngineTest {
  protected:
    DrainedCar* car() {
        if (!car_) car_ = engine::GameObject::create("Car")->addComponent<DrainedCar>();
        return car_;
    }
    // Runs `seconds` of game time at 50 frames a second.
    static void run(double seconds) { frames(static_cast<int>(seconds * 50 + 0.5)); }
    DrainedCar* car_ = nullptr;
};

TEST_F(SafeZoneDrainTest, StepsAtOnceThenEveryThreeSecondsUntilNoHealthIsLeft) {
    DrainedCar* c = car();
    frames(1);
    c->Health = 35;
    c->leaveZone();
    EXPECT_EQ(c->Health, 25);  // at once
    run(2.9);
    EXPECT_EQ(c->Health, 25);
    run(0.2);
    EXPECT_EQ(c->Health, 15);  // 3 s
    run(3.0);
    EXPECT_EQ(c->Health, 5);  // 6 s
    run(3.0);
    EXPECT_EQ(c->Health, -5);  // 9 s: the step that wrecks
    const int steps = c->steps;
    run(10);
    EXPECT_EQ(c->steps, steps) << "the drain ends at no health";
}

TEST_F(SafeZoneDrainTest, ComingBackStopsItAndEachLeaveStepsAtOnce) {
    DrainedCar* c = car();
    frames(1);
    for (int i = 0; i < 3; ++i) {
        c->leaveZone();
        frames(5);
        c->enterZone();
        frames(5);
    }
    EXPECT_EQ(c->Health, 70);  // three exits within a second cost 30
    EXPECT_FALSE(c->drain.drainRunning);
    run(10);
    EXPECT_EQ(c->Health, 70);
    // Leaving while a drain runs does not start a second one.
    c->leaveZone();
    c->leaveZone();
    EXPECT_EQ(c->Health, 60);
    run(3.05);
    EXPECT_EQ(c->Health, 50);
}

TEST_F(SafeZoneDrainTest, AfterTheMatchIsOverStepsChangeNothing) {
    DrainedCar* c = car();
    frames(1);
    c->leaveZone();
    EXPECT_EQ(c->Health, 90);
    c->matchOver = true;
    run(9.1);
    EXPECT_EQ(c->Health, 90);
    EXPECT_GE(c->steps, 4);  // the routine keeps waiting and stepping
    EXPECT_TRUE(c->drain.drainRunning);
}

TEST_F(SafeZoneDrainTest, StopsWithItsCar) {
    DrainedCar* c = car();
    frames(1);
    c->leaveZone();
    engine::GameObject::destroy(&c->gameObject());
    car_ = nullptr;
    run(7);  // a routine that outlived its car would touch freed memory here
    SUCCEED();
}

}  // namespace
