#pragma once
// Keys pressed by a script instead of a keyboard. A queued change reaches Input at the start of
// the next frame, in the Input phase, exactly as the window hands over a keyboard event; with no
// window the same step also ends the last frame's "pressed" states and merges the driving input,
// so a scripted Back press lasts one frame and a held Up drives the car as a held key would.
namespace engine {

class ScriptedInput {
  public:
    // Registers the Input-phase step (once; later calls change nothing).
    static void install();
    static void queueKey(int scancode, bool down);
    // Forgets queued changes and lets every scripted key go.
    static void reset();
};

}  // namespace engine
