/*
 * Adds up the time each phase of a frame took and turns the samples into averages, percentiles and
 * text. One shared State holds everything: beginFrame() clears the current sums, add() and
 * addGpuPass() fill them while the frame runs, and endFrame() pushes them as one sample per phase
 * or pass. Each sample goes into a short ring that the overlay reads and, while recording is on,
 * into a full list that report() reads. Samples are stored in milliseconds, though add() takes
 * seconds.
 */
#include "platform/engine/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// Set while the program loads, before main(): close enough to the exec.
const Clock::time_point g_processStart = Clock::now();
constexpr int kRecent = 120;  // about two seconds at the 50 fps target
// Bounds the memory of a long recording: 2,000,000 floats are 8 MB per series, and at 50 frames a
// second they last 40,000 s, about 11 hours. Later samples still reach the ring but no longer
// change the summary.
constexpr size_t kMaxSamples = 2'000'000;

// Indexed by the Phase value, so the order must follow the enum in the header.
const char* const kNames[FrameStats::kPhaseCount] = {
    "input", "fixed steps", "update", "render submit", "GPU", "present", "frame", "interval"};

struct Series {
    std::vector<float> all;  // while recording
    std::array<float, kRecent> ring{};
    int ringCount = 0, ringNext = 0;
    // ringNext is the slot to overwrite next. Sample 121 wraps to slot 0 and replaces the oldest,
    // while ringCount stays at 120.
    void push(float ms, bool keep) {
        if (keep && all.size() < kMaxSamples) all.push_back(ms);
        ring[static_cast<size_t>(ringNext)] = ms;
        ringNext = (ringNext + 1) % kRecent;
        ringCount = std::min(ringCount + 1, kRecent);
    }
};

struct GpuPass {
    std::string name;
    Series series;
    // Milliseconds reported so far in this frame; `seen` tells a pass that took 0 ms from one that
    // did not report.
    double pending = 0;
    bool seen = false;
};

struct State {
    bool recording = false;
    bool overlay = false;
    bool inFrame = false;
    Clock::time_point frameStart{}, firstStart{}, lastStart{};
    int64_t frames = 0;
    std::array<double, FrameStats::kPhaseCount> cur{};
    std::array<bool, FrameStats::kPhaseCount> touched{};
    std::array<Series, FrameStats::kPhaseCount> series;
    std::vector<GpuPass> passes;
    FrameStats::Counters counters;
    // `counted` is the number of setCounters() calls and the divisor for the averages in report().
    int64_t drawSum = 0, triSum = 0, stateSum = 0, counted = 0;
    int drawMax = 0, triMax = 0;
    int64_t drawn = 0, kept = 0, uiCalls = 0, uiFrames = 0, uiRedrawn = 0;
    std::vector<std::pair<std::string, double>> firstShown;
};
State& st() {
    static State s;
    return s;
}

// Works on its own copy, because it sorts. An empty list gives zeros with samples == 0, on which
// report() leaves the line out.
FrameStats::Summary summarize(std::vector<float> v) {
    FrameStats::Summary s;
    if (v.empty()) return s;
    s.samples = static_cast<int64_t>(v.size());
    double sum = 0;
    for (float x : v) sum += x;
    s.mean = sum / static_cast<double>(v.size());
    std::sort(v.begin(), v.end());
    // Picks the nearest sample instead of interpolating. For 120 samples, q = 0.95 gives 0.95 *
    // 119 + 0.5 = 113.55, so index 113 of the sorted list.
    auto at = [&](double q) {
        size_t i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
        return static_cast<double>(v[std::min(i, v.size() - 1)]);
    };
    s.p50 = at(0.50);
    s.p95 = at(0.95);
    s.p99 = at(0.99);
    s.worst = v.back();
    return s;
}

// Until the ring is full the used slots are 0 to ringCount - 1, so unused zeros stay out of the
// mean. After it wraps the samples are not in time order, which does not matter to summarize().
std::vector<float> recentOf(const Series& s) {
    return {s.ring.begin(), s.ring.begin() + s.ringCount};
}

}  // namespace

void FrameStats::setRecording(bool on) {
    st().recording = on;
}
bool FrameStats::recording() {
    return st().recording;
}
void FrameStats::setOverlayVisible(bool on) {
    st().overlay = on;
}
bool FrameStats::overlayVisible() {
    return st().overlay;
}

void FrameStats::beginFrame() {
    State& s = st();
    auto now = Clock::now();
    // The first frame after the start or a reset() has no earlier start to measure from, so it
    // sets the origin for meanFps() instead of giving an interval.
    if (s.frames > 0)
        s.series[static_cast<size_t>(Phase::Interval)].push(
            static_cast<float>(
                std::chrono::duration<double, std::milli>(now - s.lastStart).count()),
            s.recording);
    else
        s.firstStart = now;
    s.lastStart = now;
    s.frameStart = now;
    s.inFrame = true;
    // What was reported since the last frame ended (the rest of a frame a reset cut short)
    // belongs to no frame.
    s.cur.fill(0);
    s.touched.fill(false);
    for (auto& p : s.passes) {
        p.pending = 0;
        p.seen = false;
    }
}

void FrameStats::endFrame() {
    State& s = st();
    // A reset() during the frame clears inFrame, so the rest of that frame ends here without a
    // sample or a count.
    if (!s.inFrame) return;
    s.inFrame = false;
    s.cur[static_cast<size_t>(Phase::Frame)] =
        std::chrono::duration<double>(Clock::now() - s.frameStart).count();
    s.touched[static_cast<size_t>(Phase::Frame)] = true;
    for (int i = 0; i < kPhaseCount; ++i) {
        if (static_cast<Phase>(i) == Phase::Interval) continue;
        // A phase that never reports (GPU without timer queries, present headless) stays empty.
        if (s.touched[static_cast<size_t>(i)])
            s.series[static_cast<size_t>(i)].push(
                static_cast<float>(s.cur[static_cast<size_t>(i)] * 1000.0), s.recording);
        s.cur[static_cast<size_t>(i)] = 0;
        s.touched[static_cast<size_t>(i)] = false;
    }
    for (auto& p : s.passes) {
        // A pass missing from this frame gets no sample; pushing 0 would pull its mean down.
        if (p.seen) p.series.push(static_cast<float>(p.pending), s.recording);
        p.pending = 0;
        p.seen = false;
    }
    ++s.frames;
}

// Calls within a frame add up: 2 ms and 3 ms reported for one phase become a single 5 ms sample.
void FrameStats::add(Phase phase, double seconds) {
    State& s = st();
    s.cur[static_cast<size_t>(phase)] += seconds;
    s.touched[static_cast<size_t>(phase)] = true;
}

void FrameStats::setCounters(const Counters& c) {
    State& s = st();
    s.counters = c;
    s.drawSum += c.drawCalls;
    s.triSum += c.triangles;
    s.stateSum += c.stateChanges;
    s.drawMax = std::max(s.drawMax, c.drawCalls);
    s.triMax = std::max(s.triMax, c.triangles);
    ++s.counted;
}

void FrameStats::countPicture(bool drawn) {
    (drawn ? st().drawn : st().kept) += 1;
}

int64_t FrameStats::picturesDrawn() {
    return st().drawn;
}
int64_t FrameStats::picturesKept() {
    return st().kept;
}

void FrameStats::addUi(int drawCalls, bool layerRedrawn) {
    State& s = st();
    s.uiCalls += drawCalls;
    ++s.uiFrames;
    if (layerRedrawn) ++s.uiRedrawn;
}

void FrameStats::addGpuPass(const char* pass, double ms) {
    State& s = st();
    // Passes are matched by text, not by pointer, and join the list on their first report, which
    // also sets their order in report().
    for (auto& p : s.passes)
        if (p.name == pass) {
            p.pending += ms;
            p.seen = true;
            return;
        }
    GpuPass p;
    p.name = pass;
    p.pending = ms;
    p.seen = true;
    s.passes.push_back(std::move(p));
}

void FrameStats::markShown(const std::string& scene) {
    State& s = st();
    for (auto& [name, at] : s.firstShown)
        if (name == scene) return;
    s.firstShown.emplace_back(scene, secondsSinceStart());
}

double FrameStats::shownAt(const std::string& scene) {
    for (auto& [name, at] : st().firstShown)
        if (name == scene) return at;
    return -1;
}

double FrameStats::secondsSinceStart() {
    return std::chrono::duration<double>(Clock::now() - g_processStart).count();
}

int64_t FrameStats::frames() {
    return st().frames;
}

double FrameStats::meanFps() {
    State& s = st();
    // N frames have N - 1 gaps between their starts: 101 finished frames whose starts span 2 s
    // give 100 / 2 = 50 fps.
    if (s.frames < 2) return 0;
    double span = std::chrono::duration<double>(s.lastStart - s.firstStart).count();
    return span > 0 ? static_cast<double>(s.frames - 1) / span : 0;
}

FrameStats::Summary FrameStats::summary(Phase phase) {
    return summarize(st().series[static_cast<size_t>(phase)].all);
}

FrameStats::Summary FrameStats::recent(Phase phase) {
    return summarize(recentOf(st().series[static_cast<size_t>(phase)]));
}

double FrameStats::lastMs(Phase phase) {
    const Series& s = st().series[static_cast<size_t>(phase)];
    if (s.ringCount == 0) return -1;
    // ringNext is one past the newest sample; adding kRecent - 1 instead of subtracting 1 keeps
    // the index from going negative, so ringNext 0 reads slot 119.
    return s.ring[static_cast<size_t>((s.ringNext + kRecent - 1) % kRecent)];
}

const FrameStats::Counters& FrameStats::counters() {
    return st().counters;
}

std::string FrameStats::report() {
    State& s = st();
    std::string out = fmt::format("frame stats: {} frames, mean {:.1f} fps\n", s.frames, meanFps());
    out += fmt::format("  {:<20}{:>9}{:>9}{:>9}{:>9}{:>9}  (ms)\n", "phase", "mean", "p50", "p95",
                       "p99", "worst");
    auto line = [&](const std::string& name, const Summary& m) {
        if (m.samples == 0) return;
        out += fmt::format("  {:<20}{:>9.2f}{:>9.2f}{:>9.2f}{:>9.2f}{:>9.2f}\n", name, m.mean,
                           m.p50, m.p95, m.p99, m.worst);
    };
    for (Phase p : {Phase::Frame, Phase::Interval, Phase::Input, Phase::FixedSteps, Phase::Update,
                    Phase::RenderSubmit, Phase::Gpu, Phase::Present})
        line(kNames[static_cast<size_t>(p)], summary(p));
    for (auto& p : s.passes) line("  GPU " + p.name, summarize(p.series.all));
    if (s.counted > 0) {
        double n = static_cast<double>(s.counted);
        out += fmt::format(
            "  per frame: {:.0f} draw calls (max {}), {:.0f} triangles (max {}), {:.0f} state "
            "changes\n",
            static_cast<double>(s.drawSum) / n, s.drawMax, static_cast<double>(s.triSum) / n,
            s.triMax, static_cast<double>(s.stateSum) / n);
    }
    if (s.drawn + s.kept > 0)
        out += fmt::format("  pictures: {} drawn, {} frames kept the last one\n", s.drawn, s.kept);
    if (s.uiFrames > 0)
        out +=
            fmt::format("  ui: {:.1f} draw calls per drawn frame, its layer redrawn in {} of {}\n",
                        static_cast<double>(s.uiCalls) / static_cast<double>(s.uiFrames),
                        s.uiRedrawn, s.uiFrames);
    for (auto& [name, at] : s.firstShown)
        out +=
            fmt::format("  first picture of {} at {:.2f} s\n", name.empty() ? "(none)" : name, at);
    return out;
}

std::string FrameStats::overlayText() {
    State& s = st();
    Summary f = recent(Phase::Frame), iv = recent(Phase::Interval);
    // Comes from the ring, so it works without recording. A mean interval of 20 ms shows 50 fps,
    // and 0 stands until the first interval is known.
    double fps = iv.mean > 0 ? 1000.0 / iv.mean : 0;
    std::string out = fmt::format("{:.0f} fps  frame {:.1f} ms  p99 {:.1f}  worst {:.1f}\n", fps,
                                  f.mean, f.p99, f.worst);
    auto ms = [&](Phase p) { return recent(p).mean; };
    out += fmt::format(
        "in {:.1f}  fixed {:.1f}  upd {:.1f}  submit {:.1f}  gpu {:.1f}  present {:.1f}\n",
        ms(Phase::Input), ms(Phase::FixedSteps), ms(Phase::Update), ms(Phase::RenderSubmit),
        ms(Phase::Gpu), ms(Phase::Present));
    out += fmt::format("{} draws  {} tris  {} state  {} culled", s.counters.drawCalls,
                       s.counters.triangles, s.counters.stateChanges, s.counters.culled);
    return out;
}

void FrameStats::reset() {
    bool rec = st().recording, overlay = st().overlay;
    // Moved out before the State is replaced, which would otherwise drop it. The new State has
    // frames at 0, so the next beginFrame() sets a new origin.
    auto shown = std::move(st().firstShown);
    st() = State{};
    st().firstShown = std::move(shown);
    st().recording = rec;
    st().overlay = overlay;
}

}  // namespace engine
