#pragma once
// Inside the renderer: what it holds between frames (programs, merged scenery, targets, the
// shadow map, GPU timers, the threads that build and warm up programs), shared by its parts:
// Renderer (frames, resources, threads), the scene passes and the shader warm-up. Main thread,
// but for the atomics the build and warm-up threads touch.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/GlShader.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/StaticBatches.h"

namespace engine::rendering {

struct WarmTargets;  // what a warm-up thread draws into

struct State {
    bool ready = false;
    bool es = false;
    bool llvmpipe = false;
    bool anisotropy = false;
    int maxSamples = 0;
    GlShader mesh[kVariantCount];
    bool meshBuilt[kVariantCount] = {};
    uint64_t meshFrame[kVariantCount] = {};  // the frame its per-frame uniforms were set for
    uint64_t frameNumber = 0;
    int meshInUse = -1;
    GlShader depth;
    GlShader sky[kSkyVariantCount];
    GlShader copy;  // the 3D view scaled up to the window
    // Merged scenery and its buffers.
    StaticBatches statics;
    unsigned staticVao = 0, staticVbo = 0, staticIbo = 0;
    uint64_t staticUploaded = 0;  // the build the buffers hold
    int staticGeneration = -1;
    unsigned emptyVao = 0;
    unsigned shadowFbo = 0, shadowTex = 0;
    int shadowRes = 0;
    unsigned whiteTex = 0;
    Fbo scene, resolve, final;
    bool haveFrame = false;
    RenderStats stats;
    // GPU time per pass: a few frames of timer queries in flight, read back once their results
    // are in, so measuring never waits for the GPU.
    bool timers = false;
    static constexpr int kTimerFrames = 4;
    static constexpr int kPasses = 5;
    unsigned queries[kTimerFrames][kPasses] = {};
    bool queryUsed[kTimerFrames][kPasses] = {};
    int timerFrame = 0;
    int openPass = -1;
    // The 3D programs, when another thread builds them (Renderer::init).
    enum class Programs { Ready, Building, NoContext, Failed };
    std::atomic<Programs> programs = Programs::Ready;
    // Under a software driver that thread then draws once with every shader variant the first
    // pictures need, so their compiled code is in the driver's shader cache when this context
    // asks for it; until then the 3D view is left out (the UI is drawn over the background).
    // Helper contexts share the warm-up's steps with it.
    std::atomic<bool> warming = false;
    std::atomic<bool> stopBuilder = false;
    std::atomic<int> running = 0;  // threads not yet ended
    struct WarmSteps {
        std::vector<std::function<void(WarmTargets&)>> first, later;
        std::atomic<size_t> next = 0, firstDone = 0;
    } steps;
    bool deferred3D = false;  // the last frame left its 3D view out for the warm-up
    std::vector<std::thread> threads;
    std::unique_ptr<Renderer::SharedContext> background;
    std::vector<std::unique_ptr<Renderer::SharedContext>> helpers;
};
// The renderer's state between init and shutdown; nullptr outside.
extern State* g;

// The passes GPU time is measured for.
enum GpuPass { kPassShadow, kPassOpaque, kPassSky, kPassTransparent, kPassUi, kPassCount };
static_assert(kPassCount == State::kPasses);

// Opens a pass's timer query of this frame (nothing when the context has no timers).
void gpuBegin(int pass);
// Closes the open one.
void gpuEnd();
// Reports the oldest frame's passes whose results are in.
void gpuCollect();

// Every program of the variant tables, in the current context.
bool buildPrograms();
// The 3D programs are there to draw with (false: they never will be). Waits for a GPU's
// builder thread; builds them here when that thread found no context.
bool programsReady();
// Waits for the threads of init and lets their contexts go.
void endThreads();

}  // namespace engine::rendering
