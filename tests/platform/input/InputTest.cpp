#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarSettings.h"

using namespace engine;

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineLoop::reset();
        Input::reset();
        Input::setWindowSize({1280, 720});
        PointerEvents::reset();
        PointerEvents::setScreenSize({1280, 720});
        CarInput::clear();
        CarSettings::reset();
        DrivingInput::reset();
    }
    void TearDown() override {
        EngineLoop::reset();
        PointerEvents::reset();
        Input::reset();
        CarSettings::reset();
    }
    static glm::vec2 screen(glm::vec2 ref) { return {ref.x, 720 - ref.y}; }
    // The centre of a built control, in reference pixels.
    static glm::vec2 centreOf(GameObject* g) {
        return g->getComponent<RectTransform>()->worldRect().center();
    }
    DrivingControls* build() {
        auto* c = GameObject::create("Canvas");
        c->addComponent<Canvas>();
        c->addComponent<RectTransform>()->stretch();
        return buildDrivingControls(c);
    }
};

TEST_F(InputTest, KeysAndTheControllerMakeTheDrivingAxes) {
    struct Case {
        std::vector<int> keys;
        float throttle, steer;
        bool handbrake;
    };
    const Case cases[] = {
        {{}, 0, 0, false},
        {{SDL_SCANCODE_UP}, 1, 0, false},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, 1, 1, false},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, -1, -1, false},
        {{SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_SPACE}, -1, -1, true},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0, false},
    };
    for (const Case& c : cases) {
        Input::reset();
        for (int k : c.keys) Input::setKey(k, true);
        EXPECT_FLOAT_EQ(Input::throttle(), c.throttle);
        EXPECT_FLOAT_EQ(Input::steering(), c.steer);
        EXPECT_EQ(Input::handbrake(), c.handbrake);
    }
    // Controller: a resting stick inside the dead zone gives nothing; triggers and d-pad drive.
    Input::reset();
    Input::setController(true, {0.1f, -0.1f}, 0, 0, false, false, 0);
    EXPECT_FLOAT_EQ(Input::steering(), 0);
    EXPECT_FLOAT_EQ(Input::throttle(), 0);
    Input::setController(true, {1, 0}, 0.5f, 0, false, true, 0);
    EXPECT_FLOAT_EQ(Input::steering(), 1);
    EXPECT_FLOAT_EQ(Input::throttle(), 0.5f);
    EXPECT_TRUE(Input::handbrake());
    Input::setController(true, {0, 0}, 0, 1, false, false, -1);
    EXPECT_FLOAT_EQ(Input::steering(), -1);
    EXPECT_FLOAT_EQ(Input::throttle(), -1);
}

TEST_F(InputTest, BackAndKeyPressesLastOneFrame) {
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::keyPressed(SDL_SCANCODE_ESCAPE));
    Input::beginFrame();  // held, but not newly pressed
    EXPECT_FALSE(Input::backPressed());
    EXPECT_FALSE(Input::keyPressed(SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(Input::key(SDL_SCANCODE_ESCAPE));
    Input::setKey(SDL_SCANCODE_ESCAPE, true);  // a repeat is not a new press
    EXPECT_FALSE(Input::backPressed());
    Input::pressBack();  // Android's Back
    EXPECT_TRUE(Input::backPressed());
    // Out-of-range scancodes are ignored, not a crash.
    Input::setKey(-5, true);
    Input::setKey(100000, true);
    EXPECT_FALSE(Input::key(100000));
}

TEST_F(InputTest, TiltUsesTheMouseWhereThereIsNoAccelerometer) {
    EXPECT_FALSE(Input::hasAccelerometer());
    Input::setMouse({640, 300}, false);
    EXPECT_NEAR(Input::tilt(), 0, 1e-6);
    Input::setMouse({0, 300}, false);
    EXPECT_FLOAT_EQ(Input::tilt(), -1);
    Input::setMouse({960, 300}, false);
    EXPECT_FLOAT_EQ(Input::tilt(), 0.5f);
    Input::setAccelerometer(true, {-2.5f, 0, 9.8f});
    EXPECT_FLOAT_EQ(Input::tilt(), -0.5f);
    Input::setAccelerometer(true, {30, 0, 0});
    EXPECT_FLOAT_EQ(Input::tilt(), 1);
}

TEST_F(InputTest, TheBuilderMakesTheNamedControlsAndTheSchemePicksTheSteering) {
    DrivingControls* dc = build();
    GameObject* root = &dc->gameObject();
    EXPECT_EQ(root->name(), "OptionalItems");
    for (const char* n : {"BtnGas", "BtnBrake", "BtnLeft", "BtnRight", "SteeringWheel"})
        EXPECT_NE(root->findChild(n), nullptr) << n;
    // Buttons by default.
    EXPECT_TRUE(dc->btnLeft->activeSelf());
    EXPECT_FALSE(dc->steeringWheel->activeSelf());
    CarSettings::shared().useSteeringWheel = true;
    EngineLoop::frame(0.02);
    EXPECT_FALSE(dc->btnLeft->activeSelf());
    EXPECT_TRUE(dc->steeringWheel->activeSelf());
    CarSettings::shared().useSteeringWheel = false;
    CarSettings::shared().useTilt = true;
    EngineLoop::frame(0.02);
    EXPECT_FALSE(dc->btnRight->activeSelf());
    EXPECT_FALSE(dc->steeringWheel->activeSelf());
    EXPECT_TRUE(dc->btnGas->activeSelf());
}

TEST_F(InputTest, HeldControlsDriveTheCarAndLettingGoHandsControlBack) {
    DrivingControls* dc = build();
    EngineLoop::frame(0.02);
    // Two fingers: gas and left.
    PointerEvents::pointerDown(1, screen(centreOf(dc->btnGas)));
    PointerEvents::pointerDown(2, screen(centreOf(dc->btnLeft)));
    DrivingInput::apply();
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 1);
    EXPECT_FLOAT_EQ(CarInput::get().steer, -1);
    EXPECT_LT(dc->btnGas->transform().localScale().x, 1);  // press feedback
    PointerEvents::pointerUp(2, screen(centreOf(dc->btnLeft)));
    DrivingInput::apply();
    EXPECT_FLOAT_EQ(CarInput::get().steer, 0);
    PointerEvents::pointerUp(1, screen(centreOf(dc->btnGas)));
    DrivingInput::apply();
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 0);
    EXPECT_FLOAT_EQ(dc->btnGas->transform().localScale().x, 1);
    // Nobody touching: another writer (the automation's `drive`) keeps what it set.
    CarInput::set(0.5f, 0.25f);
    DrivingInput::apply();
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 0.5f);
    // Keys add to the on-screen controls and stay within range.
    Input::setKey(SDL_SCANCODE_UP, true);
    PointerEvents::pointerDown(1, screen(centreOf(dc->btnGas)));
    DrivingInput::apply();
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 1);
    // Hiding the controls lets go of them.
    dc->gameObject().setActive(false);
    EXPECT_FALSE(dc->gasHeld);
}

TEST_F(InputTest, TheSteeringWheelTurnsByDraggingAndSpringsBack) {
    CarSettings::shared().useSteeringWheel = true;
    DrivingControls* dc = build();
    EngineLoop::frame(0.02);
    glm::vec2 c = centreOf(dc->steeringWheel);
    // Grab the top of the wheel and drag a quarter turn clockwise, through the top-right.
    PointerEvents::pointerDown(1, screen(c + glm::vec2(0, 100)));
    PointerEvents::pointerMove(1, screen(c + glm::vec2(70, 70)));
    PointerEvents::pointerMove(1, screen(c + glm::vec2(100, 0)));
    EXPECT_NEAR(dc->wheelDegrees, 90, 0.01);
    DrivingInput::apply();
    EXPECT_NEAR(CarInput::get().steer, 90 / DrivingControls::kWheelMaxDegrees, 1e-4);
    // Further than the stop: held at the limit.
    PointerEvents::pointerMove(1, screen(c + glm::vec2(0, -100)));
    PointerEvents::pointerMove(1, screen(c + glm::vec2(-100, 0)));
    EXPECT_FLOAT_EQ(dc->wheelDegrees, DrivingControls::kWheelMaxDegrees);
    PointerEvents::pointerUp(1, screen(c + glm::vec2(-100, 0)));
    for (int i = 0; i < 20; ++i) EngineLoop::frame(0.02);
    EXPECT_FLOAT_EQ(dc->wheelDegrees, 0);
}

// Keys and the controller reach the car only while the on-screen controls would: hidden
// controls (an intro, a panel) take the car from every hand; a scene with none leaves keys on.
TEST_F(InputTest, KeysDriveOnlyWhileTheOnScreenControlsAreUp) {
    Input::setKey(SDL_SCANCODE_UP, true);
    Input::setController(true, {0, 0}, 0, 0, false, false, 1);
    EXPECT_TRUE(DrivingInput::handsOn());  // no controls in the scene at all
    EXPECT_FLOAT_EQ(DrivingInput::combined().throttle, 1);
    DrivingControls* dc = build();
    EngineLoop::frame(0.02);
    dc->gameObject().setActive(false);
    EXPECT_FALSE(DrivingInput::handsOn());
    CarInputState hidden = DrivingInput::combined();
    EXPECT_FLOAT_EQ(hidden.throttle, 0);
    EXPECT_FLOAT_EQ(hidden.steer, 0);
    DrivingInput::apply();
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 0);
    dc->gameObject().setActive(true);
    EXPECT_TRUE(DrivingInput::handsOn());
    EXPECT_FLOAT_EQ(DrivingInput::combined().throttle, 1);
    EXPECT_FLOAT_EQ(DrivingInput::combined().steer, 1);
}

// Menu navigation: arrows and the d-pad give one step for the frame pressed, Return and A
// confirm, and the controller's B is Back except while driving, where it is the handbrake.
TEST_F(InputTest, NavigationAndConfirmLastOneFrameFromKeysAndController) {
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(Input::navigation(), glm::ivec2(-1, 0));
    Input::beginFrame();
    EXPECT_EQ(Input::navigation(), glm::ivec2(0, 0));  // held is not a new step
    Input::setKey(SDL_SCANCODE_LEFT, false);
    Input::setKey(SDL_SCANCODE_RETURN, true);
    EXPECT_TRUE(Input::confirmPressed());
    Input::beginFrame();
    EXPECT_FALSE(Input::confirmPressed());
    // The pad: edges only.
    Input::setController(true, {0, 0}, 0, 0, true, false, 0);
    Input::setControllerDpadY(1);
    EXPECT_TRUE(Input::confirmPressed());
    EXPECT_EQ(Input::navigation(), glm::ivec2(0, 1));
    Input::beginFrame();
    Input::setController(true, {0, 0}, 0, 0, true, false, 0);
    Input::setControllerDpadY(1);
    EXPECT_FALSE(Input::confirmPressed());
    EXPECT_EQ(Input::navigation(), glm::ivec2(0, 0));
    Input::beginFrame();
    Input::setController(true, {0, 0}, 0, 0, false, true, 0);
    EXPECT_TRUE(Input::backPressed());
    Input::beginFrame();
    Input::setController(true, {0, 0}, 0, 0, false, false, 0);
    Input::setDriving(true);
    Input::beginFrame();
    Input::setController(true, {0, 0}, 0, 0, false, true, 0);
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::handbrake());
    Input::setDriving(false);
    // The Back button held over several frames is one back press, in play too; released and
    // pressed again, another.
    for (bool driving : {false, true}) {
        Input::setDriving(driving);
        int presses = 0;
        for (bool down : {true, true, true, false, true, true}) {
            Input::beginFrame();
            Input::setControllerBack(down);
            presses += Input::backPressed() ? 1 : 0;
        }
        EXPECT_EQ(presses, 2) << "driving " << driving;
        Input::setControllerBack(false);
    }
    Input::setDriving(false);
}
