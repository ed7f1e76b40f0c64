/*
 * Each tick lowers the time left, splits what remains into minutes and seconds, and packs text,
 * colour and events into a Tick that show() can write to a box.
 */
#include "modes/common/MatchClock.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Widgets.h"

MatchClock::MatchClock(float levelTime, float warningTime)
    : timer(levelTime), warningTime(warningTime) {}

// Fractions are cut off, not rounded: 75.9 gives 75 whole seconds and "01:15".
std::string MatchClock::text(float seconds) {
    // The box has two digits for the minutes.
    const int whole = static_cast<int>(std::clamp(seconds, 0.0f, 99 * 60 + 59.0f));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}

MatchClock::Tick MatchClock::advance(float dt) {
    Tick t;
    timer -= dt;
    const int whole = static_cast<int>(std::max(0.0f, timer));
    minutes = whole / 60;
    seconds = whole % 60;
    t.text = text(timer);
    if (timer <= 0) {
        t.timeUp = true;
        return t;
    }
    // Red begins below 15 s and green ends at 15 s, so exactly 15.0 keeps the previous colour.
    if (minutes == 0 && seconds <= 14) {
        t.tint = Tint::Red;
    } else if (timer > 15) {
        t.tint = Tint::Green;
    }
    // Independent of the colour, so that even a level shorter than 15 s warns at once.
    if (timer <= warningTime && !checkPlayWarning) {
        // Stays set even if time is added later.
        checkPlayWarning = true;
        t.startWarning = true;
    }
    return t;
}

void MatchClock::show(engine::Text* box, const Tick& tick) {
    if (!box) return;
    box->text = tick.text;
    if (tick.tint == Tint::Red) box->color = {1, 0, 0, 1};
    if (tick.tint == Tint::Green) box->color = {0, 1, 0, 1};
}
