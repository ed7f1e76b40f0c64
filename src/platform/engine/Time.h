#pragma once
// Game clocks. Game time is scaled by the time scale and stops at scale 0; real time is not.
// During a fixed step, deltaTime() reads the fixed step (0.02 s of game time).
// Headless runs advance real time by the same fixed frame (1/50 s) so runs repeat exactly.
namespace engine {

class Time {
  public:
    static constexpr double kFixedStep = 0.02;
    // A frame longer than this is treated as this long (after a stall, don't simulate a burst).
    static constexpr double kMaxFrame = 0.1;

    static double time();              // game seconds since start
    static double unscaledTime();      // real seconds since start
    static float deltaTime();          // game seconds of this frame (fixed step inside fixed steps)
    static float unscaledDeltaTime();  // real seconds of this frame
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static double fixedTime();  // game time of the current/last fixed step
    static float timeScale();
    static void setTimeScale(float scale);
    static long frameCount();

    // Frame-loop side.
    static void beginFrame(double realDelta);
    static void beginFixedStep();
    static void endFixedStep();
    // How many fixed steps this frame owes (consumes the accumulator).
    static int takeFixedSteps();
    static void reset();
};

}  // namespace engine
