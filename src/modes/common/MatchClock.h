#pragma once
// The clock of a match: counts the time left down, says what the timer box shows ("mm:ss") and in
// which colour (red in the last 15 s, green above them), reports the one frame it runs out, and,
// where a mode asks for one, the one frame a warning point is passed. It never shows less than
// "00:00": a mode without a time-out (the online arena) goes on counting below zero unseen.
#include <limits>
#include <string>

namespace engine {
class Text;
}

class MatchClock {
  public:
    enum class Tint { Keep, Red, Green };

    struct Tick {
        std::string text;           // "mm:ss"
        Tint tint = Tint::Keep;     // Keep once the time is out
        bool timeUp = false;        // the time left is 0 or less
        bool startWarning = false;  // true on the one tick the warning point is passed
    };

    static constexpr float kNoWarning = -std::numeric_limits<float>::infinity();

    // `levelTime` seconds to count down; the warning starts once `warningTime` remain (at the
    // first tick when the level is shorter than that).
    explicit MatchClock(float levelTime = 0, float warningTime = kNoWarning);

    // One counted frame of `dt` seconds.
    Tick advance(float dt);

    // "mm:ss" of the whole seconds in `seconds`, never below "00:00" and at most "99:59".
    static std::string text(float seconds);
    // Writes a tick to a timer box: its text, and its colour where the tick names one.
    static void show(engine::Text* box, const Tick& tick);

    float timer;
    float warningTime;
    bool checkPlayWarning = false;
    int minutes = 0;
    int seconds = 0;
};
