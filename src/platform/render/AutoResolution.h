#pragma once
// The 3D view's own resolution under a software rasteriser, which pays for every pixel on the
// CPU: when the recent frames run over the frame budget the view is drawn a step smaller (and
// scaled up to the window, the UI staying at full size); when they run fast again it steps back
// up. The two ways are kept apart so the view does not flicker between steps: down needs a
// short run of frames over the budget, up a longer run fast enough that the step above is
// expected to fit the budget with room to spare, taking the whole frame as if it grew with the
// pixels (the pessimistic guess). A run is judged by its median frame, so a hitch (a scene
// loading, a level's first frame) is not taken for a slow scene. A step up that does not hold
// (the frames run late again at once: the machine is busy with something else) makes the next
// try wait twice as long, up to kMaxUpRuns runs.
#include <array>
#include <cstddef>

namespace engine {

class AutoResolution {
  public:
    // The fractions of the window's width and height the view is drawn at, from full down.
    static constexpr std::array<float, 4> kScales = {1.0f, 0.85f, 0.75f, 0.67f};
    // Frames looked at before a step down, and before a step up.
    static constexpr int kDownFrames = 25;
    static constexpr int kUpFrames = 100;
    // A step up is taken when the frames are expected to take at most this share of the budget.
    static constexpr double kUpHeadroom = 0.8;
    static constexpr int kMaxUpRuns = 8;

    // One frame's work (milliseconds) against the budget of a frame (milliseconds).
    void frameTook(double ms, double budgetMs);
    float scale() const { return kScales[static_cast<std::size_t>(step_)]; }
    int step() const { return step_; }
    // Back to full resolution, the frames seen so far forgotten.
    void reset();

  private:
    void moveTo(int step);
    int step_ = 0;
    std::array<float, kDownFrames> short_{};
    std::array<float, kUpFrames> long_{};
    int shortCount_ = 0, longCount_ = 0;
    int fastRuns_ = 0;      // runs of kUpFrames in a row fast enough for the step above
    int upRunsNeeded_ = 1;  // how many it takes
    int sinceUp_ = -1;      // frames since the last step up (-1: none to judge)
};

}  // namespace engine
