// The match clock every timer box shows: "mm:ss", red in the last 15 s, green above them, the
// one frame the time runs out, and never less than "00:00".
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "modes/common/MatchClock.h"

namespace {

TEST(MatchClock, ShowsWholeMinutesAndSecondsNeverBelowZeroNorPastTheBox) {
    // Seconds are cut, not rounded: 59.99 stays "00:59". 7200 would read "120:00", so it is held
    // at "99:59", which is 5999 = 99 * 60 + 59.
    struct Case {
        float left;
        const char* shown;
    } cases[] = {
        {0, "00:00"},   {0.99f, "00:00"}, {9.5f, "00:09"}, {59.99f, "00:59"},
        {60, "01:00"},  {125, "02:05"},   {600, "10:00"},  {-0.5f, "00:00"},
        {-75, "00:00"}, {5999, "99:59"},  {7200, "99:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchClock::text(c.left), c.shown) << c.left;
}

TEST(MatchClock, TintsGreenAboveFifteenSecondsRedBelowAndNothingOnceOut) {
    using Tint = MatchClock::Tint;
    // Text and tint belong to the time after the frame: 15.05 leaves 15.03, still "00:15" and
    // green, while 15.01 leaves 14.99, "00:14" and red. 1.0 leaves 0.98, which reads "00:00"
    // although timeUp is still false.
    struct Case {
        float before;  // time left before a 0.02 s frame
        const char* shown;
        Tint tint;
        bool timeUp;
    } cases[] = {
        {120.02f, "02:00", Tint::Green, false}, {15.05f, "00:15", Tint::Green, false},
        {15.01f, "00:14", Tint::Red, false},    {1.0f, "00:00", Tint::Red, false},
        {0.03f, "00:00", Tint::Red, false},     {0.02f, "00:00", Tint::Keep, true},
        {-3.0f, "00:00", Tint::Keep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        MatchClock clock(c.before);
        MatchClock::Tick t = clock.advance(0.02f);
        EXPECT_EQ(t.text, c.shown);
        EXPECT_EQ(t.tint, c.tint);
        EXPECT_EQ(t.timeUp, c.timeUp);
        EXPECT_FALSE(t.startWarning) << "no warning unless the mode asks for one";
        // The parts are checked apart from the text, so that a start at -3 cannot leave negative
        // minutes or seconds behind a clamped "00:00".
        EXPECT_GE(clock.minutes, 0);
        EXPECT_GE(clock.seconds, 0);
    }
}

class MatchClockBox : public GameFixture {};

TEST_F(MatchClockBox, TakesTheTextAndOnlyTheColoursATickNames) {
    engine::GameObject* box = engine::GameObject::create("Timer");
    auto* text = box->addComponent<engine::Text>();
    // Starting from white proves that the colours seen later were set by show.
    text->color = {1, 1, 1, 1};
    MatchClock clock(30);
    MatchClock::show(text, clock.advance(1));
    EXPECT_EQ(text->text, "00:29");
    EXPECT_EQ(text->color, glm::vec4(0, 1, 0, 1));
    clock.timer = 10;
    MatchClock::show(text, clock.advance(1));
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 1));
    // One second off 0.5 passes zero, so the tick names Keep and show must leave the colour alone.
    clock.timer = 0.5f;
    MatchClock::show(text, clock.advance(1));
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 1)) << "out of time, the red stays";
    MatchClock::show(nullptr, clock.advance(1));  // a scene without a timer box
}

}  // namespace
