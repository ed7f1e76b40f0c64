#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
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
    // Runs `n` frames, merging the driving input in each as the Input phase does.
    static void drive(int n) {
        for (int i = 0; i < n; ++i) {
            EngineLoop::frame(0.02);
            DrivingInput::apply();
        }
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
    drive(1);
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 1);
    EXPECT_LT(CarInput::get().steer, 0);  // the button swings the steering out like a key
    drive(25);
    EXPECT_FLOAT_EQ(CarInput::get().steer, -1);
    EXPECT_LT(dc->btnGas->transform().localScale().x, 1);  // press feedback
    PointerEvents::pointerUp(2, screen(centreOf(dc->btnLeft)));
    drive(7);
    EXPECT_FLOAT_EQ(CarInput::get().steer, 0);
    PointerEvents::pointerUp(1, screen(centreOf(dc->btnGas)));
    drive(1);
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 0);
    EXPECT_FLOAT_EQ(dc->btnGas->transform().localScale().x, 1);
    // Nobody touching: another writer (the automation's `drive`) keeps what it set.
    CarInput::set(0.5f, 0.25f);
    drive(1);
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 0.5f);
    // Keys add to the on-screen controls and stay within range.
    Input::setKey(SDL_SCANCODE_UP, true);
    PointerEvents::pointerDown(1, screen(centreOf(dc->btnGas)));
    drive(1);
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 1);
    // Hiding the controls lets go of them.
    dc->gameObject().setActive(false);
    EXPECT_FALSE(dc->gasHeld);
}

// Steering keys give the car what a stick would: the swing goes out over 0.45 s and back over
// 0.12 s (across the centre too), the steering follows its square (a short press steers
// little), and the full swing eases with speed; a stick passes as it is.
TEST_F(InputTest, KeySteeringSwingsOutAndBackAndEasesWithSpeed) {
    struct Swing {
        float kmh, swing;
    } swings[] = {{0, 1}, {20, 1}, {70, 0.75f}, {120, 0.5f}, {250, 0.5f}};
    for (const Swing& c : swings)
        EXPECT_FLOAT_EQ(DrivingInput::keySteerSwing(c.kmh), c.swing) << c.kmh;
    struct Case {
        float kmh;
        int key;
        double heldFor;  // seconds from the centre
        float steer;
    } cases[] = {{0, SDL_SCANCODE_LEFT, 0.02, -0.001975f}, {0, SDL_SCANCODE_A, 0.2, -0.197531f},
                 {0, SDL_SCANCODE_RIGHT, 0.44, 0.956049f}, {0, SDL_SCANCODE_D, 1.0, 1},
                 {70, SDL_SCANCODE_RIGHT, 1.0, 0.75f},     {160, SDL_SCANCODE_LEFT, 1.0, -0.5f}};
    for (const Case& c : cases) {
        DrivingInput::reset();
        CarInput::clear();
        CarInput::setCarSpeed(c.kmh);
        Input::setKey(c.key, true);
        drive(static_cast<int>(c.heldFor * 50 + 0.5));
        EXPECT_NEAR(CarInput::get().steer, c.steer, 1e-4) << c.kmh << " km/h, " << c.heldFor;
        Input::setKey(c.key, false);
    }
    // From full left: let go, and it is straight within 0.12 s; to full right, it crosses the
    // centre as fast, then swings out.
    DrivingInput::reset();
    CarInput::setCarSpeed(0);
    Input::setKey(SDL_SCANCODE_LEFT, true);
    drive(25);
    Input::setKey(SDL_SCANCODE_LEFT, false);
    drive(5);
    EXPECT_NEAR(CarInput::get().steer, -(1 - 0.1f / 0.12f) * (1 - 0.1f / 0.12f), 1e-4);
    drive(1);
    EXPECT_FLOAT_EQ(CarInput::get().steer, 0);
    Input::setKey(SDL_SCANCODE_LEFT, true);
    drive(25);
    Input::setKey(SDL_SCANCODE_LEFT, false);
    Input::setKey(SDL_SCANCODE_RIGHT, true);
    drive(6);
    EXPECT_NEAR(CarInput::get().steer, 0, 1e-5);
    drive(9);
    EXPECT_NEAR(CarInput::get().steer, 0.4f * 0.4f, 1e-4);
    Input::setKey(SDL_SCANCODE_RIGHT, false);
    // A stick's deflection reaches the car at once.
    drive(10);
    Input::setController(true, {-0.6f, 0}, 0, 0, false, false, 0);
    drive(1);
    EXPECT_NEAR(CarInput::get().steer, -(0.6f - 0.15f) / 0.85f, 1e-5);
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

// The turn a 0.3 s tap of the left key gives a car at about 41 km/h on flat ground, against the
// same tap given to the car at once, as the keys used to. Both hold their speed with the
// throttle; the turn is counted until the car has long straightened up.
TEST_F(InputTest, ATapOfAKeyAtSpeedIsASmallCorrectionThatEndsWhenLetGo) {
    struct Turn {
        float total = 0, afterRelease = 0, speedAtTap = 0;
    };
    auto tap = [](bool keys) {
        EngineLoop::reset();
        Physics::resetWorld();
        Input::reset();
        CarInput::clear();
        DrivingInput::reset();
        GameObject* ground = GameObject::create("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->transform().setLocalScale({3000, 1, 3000});
        ground->addComponent<BoxCollider>();
        CarParameters p;
        GameObject* car =
            CarBuilder::build("Car", {0, CarBuilder::restHeight(p), 0}, glm::quat(1, 0, 0, 0), p);
        auto* cc = car->getComponent<CarController>();
        auto heading = [car] {
            glm::vec3 f = car->transform().forward();
            return glm::degrees(std::atan2(-f.x, -f.z));
        };
        // One frame with the throttle holding 41 km/h and the steering key down or not.
        auto frame = [&](bool left) {
            bool gas = cc->speed() < 41.0f;
            if (keys) {
                Input::setKey(SDL_SCANCODE_UP, gas);
                Input::setKey(SDL_SCANCODE_LEFT, left);
            } else {
                CarInput::set(gas ? 1.0f : 0.0f, left ? -1.0f : 0.0f);
            }
            drive(1);
        };
        for (int i = 0; i < 400 && cc->speed() < 41.0f; ++i) frame(false);
        for (int i = 0; i < 100; ++i) frame(false);  // settled at speed, straight
        Turn t;
        t.speedAtTap = cc->speed();
        float start = heading();
        for (int i = 0; i < 15; ++i) frame(true);
        float released = heading();
        for (int i = 0; i < 100; ++i) frame(false);
        t.total = heading() - start;
        t.afterRelease = heading() - released;
        return t;
    };
    Turn before = tap(false), after = tap(true);
    EXPECT_NEAR(before.speedAtTap, 41, 3);
    EXPECT_NEAR(after.speedAtTap, 41, 3);
    std::printf(
        "0.3 s tap at 41 km/h: %.1f deg at once (%.1f after letting go), %.1f deg with "
        "the keys' swing (%.1f after letting go)\n",
        before.total, before.afterRelease, after.total, after.afterRelease);
    EXPECT_GT(before.total, 20.0f);  // full lock from the first frame: a lurch, not a correction
    EXPECT_GT(after.total, 2.0f);    // still a turn: the left key turns left
    EXPECT_LT(after.total, before.total * 0.3f);
    // Straight again soon after letting go, where the lurch carried on for a third of its turn.
    EXPECT_LT(after.afterRelease, before.afterRelease * 0.4f);
}

// The play actions come from their key or their controller button, once per press: a key or a
// button held over many frames fires one rocket, and the sideways arrows count as actions too.
TEST_F(InputTest, PlayActionsComeOncePerPressFromKeysAndController) {
    using A = Input::Action;
    struct Case {
        A action;
        int key;
        bool x, y, shoulder;
    } cases[] = {{A::Fire, SDL_SCANCODE_F, true, false, false},
                 {A::Reset, SDL_SCANCODE_R, false, true, false},
                 {A::Camera, SDL_SCANCODE_C, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        int keyPresses = 0, padPresses = 0, others = 0;
        for (bool down : {true, true, true, false, true}) {
            Input::beginFrame();
            Input::setKey(c.key, down);
            keyPresses += Input::actionPressed(c.action) ? 1 : 0;
            for (A o : {A::Fire, A::Reset, A::Camera, A::Left, A::Right})
                if (o != c.action) others += Input::actionPressed(o) ? 1 : 0;
        }
        Input::setKey(c.key, false);
        for (bool down : {true, true, false, true, true}) {
            Input::beginFrame();
            Input::setControllerActions(down && c.x, down && c.y, down && c.shoulder);
            padPresses += Input::actionPressed(c.action) ? 1 : 0;
        }
        Input::beginFrame();
        Input::setControllerActions(false, false, false);
        EXPECT_EQ(keyPresses, 2);
        EXPECT_EQ(padPresses, 2);
        EXPECT_EQ(others, 0);
        EXPECT_FALSE(Input::actionPressed(c.action));
    }
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_LEFT, true);
    EXPECT_TRUE(Input::actionPressed(A::Left));
    EXPECT_FALSE(Input::actionPressed(A::Right));
    Input::beginFrame();
    EXPECT_FALSE(Input::actionPressed(A::Left));
    Input::setController(true, {0, 0}, 0, 0, false, false, 1);  // the d-pad
    EXPECT_TRUE(Input::actionPressed(A::Right));
    EXPECT_FALSE(Input::actionPressed(A::None));
}

// The device in the player's hands is the last one that drove: a press on the screen, a driving
// key or the controller's driving inputs. Keys that only navigate or act, and a resting pad fed
// every frame, leave it as it was.
TEST_F(InputTest, TheLastDeviceThatDroveIsTheOneInThePlayersHands) {
    using D = Input::Device;
    EXPECT_EQ(Input::lastDevice(), D::Pointer);  // a fresh start shows the on-screen controls
    struct Case {
        const char* what;
        std::function<void()> act;
        D from, after;
    };
    auto key = [](int sc) {
        return [sc] {
            Input::setKey(sc, true);
            Input::setKey(sc, false);
        };
    };
    auto pad = [](glm::vec2 stick, float gas, float brake, bool a, bool b, int dpadX) {
        return [=] { Input::setController(true, stick, gas, brake, a, b, dpadX); };
    };
    const Case cases[] = {
        {"up", key(SDL_SCANCODE_UP), D::Pointer, D::Keyboard},
        {"w", key(SDL_SCANCODE_W), D::Controller, D::Keyboard},
        {"a", key(SDL_SCANCODE_A), D::Pointer, D::Keyboard},
        {"space", key(SDL_SCANCODE_SPACE), D::Pointer, D::Keyboard},
        {"return", key(SDL_SCANCODE_RETURN), D::Pointer, D::Pointer},
        {"escape", key(SDL_SCANCODE_ESCAPE), D::Pointer, D::Pointer},
        {"f (fire)", key(SDL_SCANCODE_F), D::Pointer, D::Pointer},
        {"a held key repeating", [] { Input::setKey(SDL_SCANCODE_UP, true); }, D::Pointer,
         D::Pointer},
        {"pad at rest", pad({0.1f, -0.1f}, 0.05f, 0, false, false, 0), D::Pointer, D::Pointer},
        {"pad trigger", pad({0, 0}, 0.8f, 0, false, false, 0), D::Pointer, D::Controller},
        {"pad stick", pad({0.6f, 0}, 0, 0, false, false, 0), D::Keyboard, D::Controller},
        {"pad d-pad", pad({0, 0}, 0, 0, false, false, -1), D::Pointer, D::Controller},
        {"pad B", pad({0, 0}, 0, 0, false, true, 0), D::Pointer, D::Controller},
        {"pad gone",
         [] {
             Input::setController(false, {1, 1}, 1, 1, true, true, 1);
         },
         D::Pointer, D::Pointer},
        {"a press",
         [] {
             PointerEvents::pointerDown(1, {640, 200});
         },
         D::Keyboard, D::Pointer},
        {"a press",
         [] {
             PointerEvents::pointerDown(1, {640, 200});
         },
         D::Controller, D::Pointer},
    };
    for (const Case& c : cases) {
        Input::reset();
        PointerEvents::reset();
        if (c.from == D::Keyboard) key(SDL_SCANCODE_D)();
        if (c.from == D::Controller) pad({0, 0}, 1, 0, false, false, 0)();
        if (c.from == D::Controller) Input::setController(true, {}, 0, 0, false, false, 0);
        if (std::string(c.what) == "a held key repeating") {
            // Held from before a press on the screen: its auto-repeat is no new key.
            Input::setKey(SDL_SCANCODE_UP, true);
            PointerEvents::pointerDown(1, {640, 200});
        }
        ASSERT_EQ(Input::lastDevice(), c.from) << c.what;
        c.act();
        EXPECT_EQ(Input::lastDevice(), c.after) << c.what;
    }
}

// While the keys drive, the on-screen controls give way (the car still answers the keys, and
// a held pedal lets go); the first press on the road brings back the scheme's controls.
TEST_F(InputTest, OnScreenControlsHideForKeysAndComeBackWithAPress) {
    DrivingControls* dc = build();
    EngineLoop::frame(0.02);
    PointerEvents::pointerDown(1, screen(centreOf(dc->btnGas)));
    drive(1);
    EXPECT_TRUE(dc->gasHeld);
    Input::setKey(SDL_SCANCODE_UP, true);
    drive(1);
    for (GameObject* g : {dc->btnGas, dc->btnBrake, dc->btnLeft, dc->btnRight, dc->steeringWheel})
        EXPECT_FALSE(g->activeSelf()) << g->name();
    EXPECT_FALSE(dc->gasHeld);
    EXPECT_TRUE(DrivingInput::handsOn());
    EXPECT_FLOAT_EQ(CarInput::get().throttle, 1);
    Input::setKey(SDL_SCANCODE_UP, false);
    PointerEvents::pointerUp(1, screen(centreOf(dc->btnGas)));
    // Tilt steers only for a player on the screen: the mouse's place is not a keyboard's steer.
    CarSettings::shared().useTilt = true;
    Input::setMouse({0, 300}, false);
    drive(1);
    EXPECT_FLOAT_EQ(DrivingInput::combined().steer, 0);
    CarSettings::shared().useTilt = false;
    CarSettings::shared().useSteeringWheel = true;
    PointerEvents::pointerDown(3, {640, 200});  // the road: no control there
    PointerEvents::pointerUp(3, {640, 200});
    drive(1);
    EXPECT_TRUE(dc->btnGas->activeSelf());
    EXPECT_TRUE(dc->btnBrake->activeSelf());
    EXPECT_TRUE(dc->steeringWheel->activeSelf());
    EXPECT_FALSE(dc->btnLeft->activeSelf());
}
