/*
 * Holds the pointer to the renderer's shared state and times passes on the GPU. gpuBegin and
 * gpuEnd bracket a pass with a query from the slot timerFrame selects, and gpuCollect later reads
 * the slot after it and passes the times to FrameStats.
 */
#include "platform/render/RendererState.h"

#include <epoxy/gl.h>

#include "platform/engine/FrameStats.h"

namespace engine::rendering {

State* g = nullptr;

namespace {
const char* const kPassNames[kPassCount] = {"shadow", "opaque", "sky", "transparent", "ui"};
}  // namespace

void gpuBegin(int pass) {
    if (!g->timers) return;
    int f = g->timerFrame % State::kTimerFrames;
    // OpenGL allows one active GL_TIME_ELAPSED query at a time, so passes must not nest.
    glBeginQuery(GL_TIME_ELAPSED, g->queries[f][pass]);
    g->queryUsed[f][pass] = true;
    g->openPass = pass;
}
void gpuEnd() {
    if (!g->timers || g->openPass < 0) return;
    glEndQuery(GL_TIME_ELAPSED);
    g->openPass = -1;
}
// Reports the oldest frame's passes whose results are in.
void gpuCollect() {
    if (!g->timers) return;
    int f = (g->timerFrame + 1) % State::kTimerFrames;  // the oldest slot, reused next
    double total = 0;
    bool any = false;
    for (int p = 0; p < kPassCount; ++p) {
        if (!g->queryUsed[f][p]) continue;
        GLuint ready = 0;
        glGetQueryObjectuiv(g->queries[f][p], GL_QUERY_RESULT_AVAILABLE, &ready);
        // Fetching an unfinished result would stall the CPU, so the pass is left out of this
        // total.
        if (!ready) continue;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(g->queries[f][p], GL_QUERY_RESULT, &ns);
        g->queryUsed[f][p] = false;
        double ms = static_cast<double>(ns) / 1e6;
        FrameStats::addGpuPass(kPassNames[p], ms);
        total += ms;
        any = true;
    }
    if (any) FrameStats::add(FrameStats::Phase::Gpu, total / 1000.0);
}

}  // namespace engine::rendering
