/*
 * Checks the table that maps driving actions to keyboard scancodes, first alone and then through
 * the input layer that reads it. The first tests work on local tables: defaults, rebinding with
 * its swaps, refused keys, and the text form going out and back in. The BoundInputTest group goes
 * on to feed raw key or stick states into Input and reads what driving, menus and the car receive.
 * The active table, Input and the engine loop are shared static state, so the fixture has to put
 * them back around its tests.
 */
#include "platform/input/KeyBindings.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/Log.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarSettings.h"

using namespace engine;
using Action = KeyBindings::Action;

namespace {

std::vector<int> keys(std::initializer_list<int> k) {
    return k;
}

}  // namespace

// The order inside a row counts, because the vectors are compared whole: the letter comes before
// the arrow. actionOf is checked as the inverse of keys, and T, which no row holds, maps to an
// empty optional.
TEST(KeyBindings, DefaultsAreTheArrowsWasdSpaceAndTheLetterKeys) {
    const KeyBindings t;
    struct Row {
        Action action;
        std::vector<int> keys;
    } rows[] = {
        {Action::Gas, keys({SDL_SCANCODE_W, SDL_SCANCODE_UP})},
        {Action::Brake, keys({SDL_SCANCODE_S, SDL_SCANCODE_DOWN})},
        {Action::Left, keys({SDL_SCANCODE_A, SDL_SCANCODE_LEFT})},
        {Action::Right, keys({SDL_SCANCODE_D, SDL_SCANCODE_RIGHT})},
        {Action::Handbrake, keys({SDL_SCANCODE_SPACE})},
        {Action::Fire, keys({SDL_SCANCODE_F})},
        {Action::Reset, keys({SDL_SCANCODE_R})},
        {Action::Camera, keys({SDL_SCANCODE_C})},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(t.keys(r.action), r.keys) << KeyBindings::name(r.action);
        for (int sc : r.keys) EXPECT_EQ(t.actionOf(sc), r.action);
    }
    EXPECT_FALSE(t.actionOf(SDL_SCANCODE_T).has_value());
}

TEST(KeyBindings, ARebindGivesOneKeyAndAClashSwapsTheTwoActions) {
    KeyBindings t;
    // A free key: gas has it alone, its old keys are free.
    ASSERT_TRUE(t.rebind(Action::Gas, SDL_SCANCODE_T));
    EXPECT_EQ(t.keys(Action::Gas), keys({SDL_SCANCODE_T}));
    EXPECT_FALSE(t.actionOf(SDL_SCANCODE_W).has_value());
    EXPECT_FALSE(t.actionOf(SDL_SCANCODE_UP).has_value());
    // A key the handbrake held: the handbrake takes what gas had.
    ASSERT_TRUE(t.rebind(Action::Gas, SDL_SCANCODE_SPACE));
    EXPECT_EQ(t.keys(Action::Gas), keys({SDL_SCANCODE_SPACE}));
    EXPECT_EQ(t.keys(Action::Handbrake), keys({SDL_SCANCODE_T}));
    // Swapping back restores both; no key is ever held twice.
    ASSERT_TRUE(t.rebind(Action::Gas, SDL_SCANCODE_T));
    EXPECT_EQ(t.keys(Action::Gas), keys({SDL_SCANCODE_T}));
    EXPECT_EQ(t.keys(Action::Handbrake), keys({SDL_SCANCODE_SPACE}));
    // One of an action's own keys: it keeps that one only, nobody else changes.
    KeyBindings d;
    ASSERT_TRUE(d.rebind(Action::Brake, SDL_SCANCODE_DOWN));
    EXPECT_EQ(d.keys(Action::Brake), keys({SDL_SCANCODE_DOWN}));
    EXPECT_FALSE(d.actionOf(SDL_SCANCODE_S).has_value());
    EXPECT_EQ(d.keys(Action::Gas), KeyBindings().keys(Action::Gas));
    // A clash with a two-key action: the other takes both former keys but the one moved.
    KeyBindings e;
    // Gas held W and Up, fire held F. Fire takes W and gas is left with F alone, so Up drops out
    // of gas as well.
    ASSERT_TRUE(e.rebind(Action::Fire, SDL_SCANCODE_W));
    EXPECT_EQ(e.keys(Action::Fire), keys({SDL_SCANCODE_W}));
    EXPECT_EQ(e.keys(Action::Gas), keys({SDL_SCANCODE_F}));
    e.restoreDefaults();
    EXPECT_EQ(e, KeyBindings());
}

TEST(KeyBindings, KeysWithAJobOfTheirOwnCannotBeBound) {
    // The casts give the braced list a single element type, which a range-for over it needs.
    // SDL_NUM_SCANCODES is one past the last valid index. A refused rebind must also leave the
    // table as it was.
    for (int sc : {int(SDL_SCANCODE_ESCAPE), int(SDL_SCANCODE_RETURN), int(SDL_SCANCODE_KP_ENTER),
                   int(SDL_SCANCODE_F3), int(SDL_SCANCODE_F11), int(SDL_SCANCODE_F12),
                   int(SDL_SCANCODE_AC_BACK), 0, -1, int(SDL_NUM_SCANCODES)}) {
        KeyBindings t;
        EXPECT_FALSE(KeyBindings::bindable(sc)) << sc;
        EXPECT_FALSE(t.rebind(Action::Gas, sc)) << sc;
        EXPECT_EQ(t, KeyBindings()) << sc;
    }
    EXPECT_TRUE(KeyBindings::bindable(SDL_SCANCODE_UP));  // the arrows drive and walk menus
}

TEST(KeyBindings, TheStoredLineReadsBackAsTheSameTable) {
    EXPECT_EQ(KeyBindings().toText(),
              "gas=26,82;brake=22,81;left=4,80;right=7,79;handbrake=44;fire=9;reset=21;camera=6");
    KeyBindings t;
    // Camera takes W from gas, which receives C in exchange, and left moves to the free key Q. The
    // text to read back therefore has gas=6, left=20 and camera=26.
    t.rebind(Action::Camera, SDL_SCANCODE_W);
    t.rebind(Action::Left, SDL_SCANCODE_Q);
    auto back = KeyBindings::fromText(t.toText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
    // Actions may come in any order.
    auto shuffled = KeyBindings::fromText(
        "camera=6;gas=26,82;brake=22,81;left=4,80;right=7,79;handbrake=44;fire=9;reset=21");
    ASSERT_TRUE(shuffled.has_value());
    EXPECT_EQ(*shuffled, KeyBindings());
}

TEST(KeyBindings, ALineThatDoesNotDescribeAWholeTableIsRefusedWithItsReason) {
    // Starts with a semicolon so that a gas entry can be put in front of it; the other seven
    // actions are valid by themselves.
    const std::string rest =
        ";brake=22,81;left=4,80;right=7,79;handbrake=44;fire=9;reset=21;camera=6";
    struct Case {
        std::string text;
        std::string why;
    } cases[] = {
        {"", "no keys for gas"},
        {"gas" + rest, "no '=' in 'gas'"},
        {"gas=" + rest, "gas: '' is not a key"},
        {"gas=w" + rest, "gas: 'w' is not a key"},
        {"gas=26," + rest, "gas: '' is not a key"},
        {"gas=26 " + rest, "gas: '26 ' is not a key"},
        {"gas=-4" + rest, "gas: key -4 cannot be bound"},
        {"gas=99999999999" + rest, "gas: '99999999999' is not a key"},
        {"gas=41" + rest, "gas: key 41 cannot be bound"},  // Escape
        {"gas=512" + rest, "gas: key 512 cannot be bound"},
        {"gas=22" + rest, "brake: key 22 is held by two actions"},
        {"gas=26;gas=82" + rest, "gas named twice"},
        {"nitro=26" + rest, "no action 'nitro'"},
        {rest.substr(1), "no keys for gas"},
        {"gas=26;" + rest, "no '=' in ''"},
    };
    // With gas=22 the message blames brake, the later holder of the key. A number too large for an
    // int, such as 99999999999, counts as no key, while -4 and 512 parse and are then refused as
    // unbindable.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(KeyBindings::fromText(c.text, &why).has_value()) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
}

class BoundInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineLoop::reset();
        Input::reset();
        CarInput::clear();
        CarSettings::reset();
        DrivingInput::reset();
    }
    // SetUp does not touch the active bindings or the steering sensitivity, so both have to be
    // restored here, or a rebind would leak into the next test.
    void TearDown() override {
        KeyBindings::active().restoreDefaults();
        Input::setSteeringSensitivity(1);
        Input::reset();
        EngineLoop::reset();
    }
    static void press(int sc) { Input::setKey(sc, true); }
    // Begins a new frame first, so the key goes up in a later frame than the one in which press
    // put it down.
    static void release(int sc) {
        Input::beginFrame();
        Input::setKey(sc, false);
    }
};

TEST_F(BoundInputTest, TheKeysPlayWhatTheTableSaysAndTheArrowsStillWalkTheMenus) {
    KeyBindings::active().rebind(Action::Gas, SDL_SCANCODE_T);
    // The rebind of gas has just let go of W and Up, so fire gets Up without a swap, and F is left
    // with no action.
    KeyBindings::active().rebind(Action::Fire, SDL_SCANCODE_UP);
    press(SDL_SCANCODE_W);
    EXPECT_EQ(Input::throttle(), 0);
    EXPECT_EQ(Input::lastDevice(), Input::Device::Pointer);  // W drives nothing now
    release(SDL_SCANCODE_W);
    press(SDL_SCANCODE_T);
    EXPECT_EQ(Input::throttle(), 1);
    EXPECT_EQ(Input::lastDevice(), Input::Device::Keyboard);
    release(SDL_SCANCODE_T);
    // Up fires now, and still moves a menu's focus; F does nothing.
    press(SDL_SCANCODE_UP);
    EXPECT_TRUE(Input::actionPressed(Input::Action::Fire));
    EXPECT_EQ(Input::navigation(), glm::ivec2(0, 1));
    EXPECT_EQ(Input::throttle(), 0);
    release(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_F);
    EXPECT_FALSE(Input::actionPressed(Input::Action::Fire));
}

TEST_F(BoundInputTest, AKeyTakenForABindingReachesNothingElse) {
    Input::captureNextKey();
    EXPECT_TRUE(Input::capturing());
    // Escape cannot be bound, yet the capture still hands it over. The press ends the wait, and
    // the scancode stays stored until it is taken.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Input::backPressed());
    EXPECT_FALSE(Input::key(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(Input::capturing());
    EXPECT_EQ(Input::takeCapturedKey(), SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Input::takeCapturedKey(), 0);  // given once
    release(SDL_SCANCODE_ESCAPE);
    // Only the next key: the one after plays as ever.
    Input::captureNextKey();
    press(SDL_SCANCODE_W);
    press(SDL_SCANCODE_S);
    EXPECT_EQ(Input::takeCapturedKey(), SDL_SCANCODE_W);
    // A throttle of -1 shows that S brakes and that the captured W does not count as gas against
    // it.
    EXPECT_EQ(Input::throttle(), -1);
    // A key already held when the wait began does not count until pressed again.
    Input::captureNextKey();
    // S is still down from the step above, so this is no new press, and the wait goes on until it
    // is cancelled.
    press(SDL_SCANCODE_S);
    EXPECT_EQ(Input::takeCapturedKey(), 0);
    Input::cancelCapture();
    EXPECT_FALSE(Input::capturing());
}

TEST_F(BoundInputTest, SteeringSensitivityScalesWhatTheCarGets) {
    auto steerAt = [](float sensitivity, float stick) {
        Input::setSteeringSensitivity(sensitivity);
        Input::setController(true, {stick, 0}, 0, 0, false, false, 0);
        EngineLoop::frame(0.02);
        DrivingInput::apply();
        return CarInput::get().steer;
    };
    // Measured rather than assumed to be 0.5, so the checks below depend only on the ratio. They
    // need plain times 1.5 to stay under 1, where the full lock would cut it off.
    const float plain = steerAt(1.0f, 0.5f);
    ASSERT_GT(plain, 0.1f);
    EXPECT_NEAR(steerAt(1.5f, 0.5f), plain * 1.5f, 1e-5f);
    EXPECT_NEAR(steerAt(0.5f, 0.5f), plain * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(steerAt(1.5f, 1.0f), 1.0f);  // never past a full lock
    EXPECT_FLOAT_EQ(steerAt(1.5f, -1.0f), -1.0f);
}
