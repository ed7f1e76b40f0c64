// The arena's match clock: display, colours, the warning start and the stop at 00:00.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "modes/common/MatchClock.h"

namespace {

constexpr float kFrame = 0.02f;

// Frames counted until the warning starts, and the match time that is left then.
struct WarningAt {
    int frame = -1;
    float left = 0;
};

WarningAt runUntilWarning(float levelTime) {
    MatchClock clock(levelTime, GameManager::TimeWarning);
    for (int f = 1; f <= 50 * 400; ++f) {
        if (clock.advance(kFrame).startWarning) return {f, clock.timer};
    }
    return {};
}

TEST(ArenaMatchClock, WarningStartsWhen170SecondsRemain) {
    const WarningAt at300 = runUntilWarning(300);
    // 130 s into the match, to within a frame.
    EXPECT_NEAR(at300.frame * kFrame, 130.0f, kFrame * 1.5f);
    EXPECT_LE(at300.left, 170.0f);
    EXPECT_GT(at300.left, 170.0f - kFrame * 1.5f);

    for (float shorter : {170.0f, 120.0f, 10.0f}) {
        SCOPED_TRACE(shorter);
        EXPECT_EQ(runUntilWarning(shorter).frame, 1);  // on the first counted frame
    }
}

TEST(ArenaMatchClock, WarningStartsOnce) {
    MatchClock clock(120, GameManager::TimeWarning);
    int starts = 0;
    for (int f = 0; f < 50 * 130; ++f) starts += clock.advance(kFrame).startWarning ? 1 : 0;
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(clock.checkPlayWarning);
}

TEST(ArenaMatchClock, DisplayColoursAndTheStopAtZero) {
    MatchClock clock(120, GameManager::TimeWarning);
    auto first = clock.advance(kFrame);
    EXPECT_EQ(first.text, "01:59");
    EXPECT_EQ(first.tint, MatchClock::Tint::Green);
    // 15.01 s: still green; 14.99 s shows 00:14 in red.
    clock.timer = 15.03f;
    auto at15 = clock.advance(kFrame);
    EXPECT_EQ(at15.text, "00:15");
    EXPECT_EQ(at15.tint, MatchClock::Tint::Green);
    auto at1499 = clock.advance(kFrame);
    EXPECT_EQ(at1499.text, "00:14");
    EXPECT_EQ(at1499.tint, MatchClock::Tint::Red);
    // Past 0 the match goes on, the display stays at 00:00 and nothing is tinted any more.
    for (int f = 0; f < 50 * 30; ++f) {
        auto t = clock.advance(kFrame);
        if (clock.timer <= 0) {
            EXPECT_EQ(t.text, "00:00") << "at " << clock.timer;
            EXPECT_EQ(t.tint, MatchClock::Tint::Keep);
        }
    }
    EXPECT_LT(clock.timer, -10.0f);
    EXPECT_EQ(clock.minutes, 0);
    EXPECT_EQ(clock.seconds, 0);
}

}  // namespace
