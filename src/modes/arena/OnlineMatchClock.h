#pragma once
// The online arena's match clock: counts the match time down, says what the timer shows and in
// which colour, and when the safe-zone warning starts. There is no time-out here: at 0 the
// display stays at "00:00" and the match goes on until it is decided.
#include <string>

class OnlineMatchClock {
  public:
    enum class Tint { Keep, Red, Green };

    struct Tick {
        std::string text;           // "MM:SS", never below "00:00"
        Tint tint = Tint::Keep;     // red in the last 15 s, green above them
        bool startWarning = false;  // true on the one tick the warning starts
    };

    // `levelTime` seconds of match time; the warning starts once `warningTime` remain (at the
    // first tick when the level is shorter than that).
    OnlineMatchClock(float levelTime, float warningTime);

    // One counted frame of `dt` seconds.
    Tick advance(float dt);

    float timer;
    float warningTime;
    bool checkPlayWarning = false;
    int minutes = 0;
    int seconds = 0;
};
