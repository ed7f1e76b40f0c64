#pragma once
// Where the time of a frame goes. The frame loop and the window report how long each phase took;
// this keeps the last few seconds for the on-screen overlay (F3) and, when recording is on
// (`--frame-stats`), every frame of the run for the summary printed at exit.
//
// Phases: input (reading devices), fixed steps (start + fixedUpdate + physics), update (update,
// routines, scheduled calls, lateUpdate, tweens, end of frame), render submit (the CPU side of
// drawing), GPU (timer queries, where the driver has them, a frame or two late) and present
// (showing the picture). `frame` is the work of one frame; `interval` is the time from one
// frame's start to the next one's, which is what a player sees when the loop paces itself.
#include <cstdint>
#include <string>

namespace engine {

class FrameStats {
  public:
    enum class Phase { Input, FixedSteps, Update, RenderSubmit, Gpu, Present, Frame, Interval };
    static constexpr int kPhaseCount = 8;

    // Per-frame counts the renderer reports (last frame's).
    struct Counters {
        int drawCalls = 0;
        int triangles = 0;
        int stateChanges = 0;  // program, mesh and texture binds
        int culled = 0;
    };

    struct Summary {
        int64_t samples = 0;
        double mean = 0, p50 = 0, p95 = 0, p99 = 0, worst = 0;  // milliseconds
    };

    // Every frame from now on is kept for the exit summary.
    static void setRecording(bool on);
    static bool recording();
    static void setOverlayVisible(bool on);
    static bool overlayVisible();

    // The frame loop's side.
    static void beginFrame();
    static void endFrame();
    static void add(Phase phase, double seconds);
    static void setCounters(const Counters& c);
    // A window frame either draws a new picture or keeps the one on screen (an idle menu).
    static void countPicture(bool drawn);
    // Window frames so far that drew a picture, and that kept the last one.
    static int64_t picturesDrawn();
    static int64_t picturesKept();
    // The UI of a drawn frame: its draw calls, and whether its kept layer had to be redrawn.
    static void addUi(int drawCalls, bool layerRedrawn);
    // GPU time of a named pass (shadow, opaque, sky, transparent, ui), milliseconds.
    static void addGpuPass(const char* pass, double milliseconds);

    // The window showed a picture of that scene: the first one of each scene is kept, in seconds
    // since the process started (how long a player waits for the menu).
    static void markShown(const std::string& scene);
    // When the first picture of that scene was shown; negative when none was yet.
    static double shownAt(const std::string& scene);
    static double secondsSinceStart();

    static int64_t frames();
    static double meanFps();
    static Summary summary(Phase phase);
    // The recent frames (about the last two seconds), for the overlay.
    static Summary recent(Phase phase);
    // The last finished frame's time of a phase, milliseconds; negative when none was kept.
    static double lastMs(Phase phase);
    static const Counters& counters();
    // Lines of the exit summary, and the overlay's few lines.
    static std::string report();
    static std::string overlayText();
    // Starts the figures over (a script measuring play, not the load before it), keeping whether
    // it records, the overlay and when each scene was first shown: those count from the start.
    // A frame under way is left out; the next one is counted whole.
    static void reset();
};

}  // namespace engine
