#pragma once
// The procedural motions behind the animator states the game plays by name. They are applied
// when the UI is laid out for drawing and pointing, never written into the Transform, so game
// code and scripts keep reading the positions they set.
//   "BigBonusAnimation"  a steady pulse (scale 1 ↔ 1.08, 1.4 times a second)
//   "IdleBigBonus", "Idle" and unknown states: at rest
//   "ArrowUpgradeGirl"   a horizontal nudge, 14 px, twice a second
//   "SlideDown" flag     set true: slides down into place from above the element's own height;
//                        set false after being true: slides back up out of view (0.5 s)
#include <glm/glm.hpp>

namespace engine {

class Animator;

struct UiOffset {
    glm::vec2 translate{0.0f};  // reference pixels, y up
    float scale = 1.0f;
};

class UiMotion {
  public:
    static constexpr float kSlideSeconds = 0.5f;
    // Length of the "rung" shake of a promotion icon.
    static constexpr double kRungSeconds = 0.5;
    // The motion of an animated element of the given height at real time `now`. `moving` (when
    // given) is set when the offset still changes with time after `now`, and left alone when the
    // element is at rest.
    static UiOffset of(const Animator& animator, float elementHeight, double now,
                       bool* moving = nullptr);
    static void reset();
};

}  // namespace engine
