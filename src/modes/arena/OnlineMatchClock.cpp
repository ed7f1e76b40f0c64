/*
 * Takes each frame's time off the timer and derives that frame's text, tint and warning flag from
 * what is left, with checkPlayWarning keeping the warning to a single tick.
 */
#include "modes/arena/OnlineMatchClock.h"

#include <algorithm>
#include <cstdio>

OnlineMatchClock::OnlineMatchClock(float levelTime, float warningTime)
    : timer(levelTime), warningTime(warningTime) {}

OnlineMatchClock::Tick OnlineMatchClock::advance(float dt) {
    Tick t;
    timer -= dt;
    const int whole = std::max(0, static_cast<int>(timer));
    minutes = whole / 60;
    seconds = whole % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", std::min(minutes, 99), seconds);
    t.text = buf;
    // From 0 on, the tick carries only its text: the tint stays Keep and no warning starts.
    if (timer <= 0) return t;
    if (minutes == 0 && seconds <= 14) {
        t.tint = Tint::Red;
    } else if (timer > 15) {
        t.tint = Tint::Green;
    }
    // Independent of the colour, so that even a level shorter than 15 s warns at once.
    if (timer <= warningTime && !checkPlayWarning) {
        checkPlayWarning = true;
        t.startWarning = true;
    }
    return t;
}
