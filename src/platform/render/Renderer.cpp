/*
 * Keeps the renderer's whole life in one State object, g, made by init() and deleted by
 * shutdown(), and turns the loaded scenes into a frame held in g->final. drawFrame() sizes the
 * buffers in makeTargets(), calls draw3D(), brings the view to window size in resolvePass() and
 * lays the UI over it; present() and readFrame() then copy from the result. Programs may be built
 * on threads with contexts of their own, which report through g->programs, g->warming and
 * g->running. Textures and meshes are uploaded on first use, and again once the context generation
 * has changed.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "platform/engine/FrameStats.h"
#include "platform/engine/Log.h"
#include "platform/render/AutoResolution.h"
#include "platform/render/CopyShader.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/PassStates.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RendererState.h"
#include "platform/render/ScenePasses.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShaderWarmUp.h"
#include "platform/render/Texture.h"
#include "platform/render/TyreMarks.h"
#include "platform/render/UiRenderer.h"

namespace engine {

namespace rendering {

// Runs on the builder thread or on the renderer's own, and stops at the first program that fails,
// leaving those after it unbuilt.
bool buildPrograms() {
    bool ok = true;
    for (int v = 0; v < kVariantCount && ok; ++v) {
        if (!meshVariantExists(v)) continue;
        ok = g->meshBuilt[v] = buildMesh(g->mesh[v], v);
    }
    for (int v = 0; v < kSkyVariantCount && ok; ++v) ok = buildSky(g->sky[v], v);
    return ok && buildDepth(g->depth) && g->copy.build("copy", kCopyVs, kCopyFs);
}

// Joins before it drops the contexts, because the threads hold plain pointers to them. Call it on
// the thread of init(), where the contexts have to be destroyed.
void endThreads() {
    for (auto& t : g->threads)
        if (t.joinable()) t.join();
    g->threads.clear();
    g->background.reset();
    g->helpers.clear();
}

// Settles the program state before 3D drawing: finished threads are joined, and where the builder
// found no context the programs are built here, once, since the state then leaves NoContext.
bool programsReady() {
    using P = State::Programs;
    // Only a GPU's builder is waited for: under a software driver the view waits for the
    // warm-up, which comes after the programs.
    while (g->programs == P::Building) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // No thread is at work any more, so the join does not hold up the frame.
    if (g->running == 0 && !g->threads.empty()) endThreads();
    if (g->programs == P::NoContext) {
        logInfo("render", "no second GL context to build the programs in; built here");
        g->programs = buildPrograms() ? P::Ready : P::Failed;
        if (g->programs == P::Failed)
            logError("render", "the 3D programs do not build (see above): no 3D view is drawn");
    }
    return g->programs == P::Ready;
}

}  // namespace rendering

using namespace rendering;

bool Renderer::init(bool es, std::unique_ptr<SharedContext> background,
                    std::vector<std::unique_ptr<SharedContext>> helpers) {
    // A second call keeps the running renderer and drops the contexts it was given.
    if (g) return true;
    g = new State();
    g->es = es;
    GlShader::setEs(es);
    GpuResources::setContextAlive(true);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string rname = renderer ? renderer : "?";
    g->llvmpipe = softwareRasteriser();
    g->anisotropy = !g->llvmpipe && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    glGetIntegerv(GL_MAX_SAMPLES, &g->maxSamples);
    logInfo("render", "GL {} on {}{}", version ? version : "?", rname,
            g->llvmpipe ? " (software: anisotropic filtering off)" : "");
    bool ok = UiRenderer::init();
    if (ok && background) {
        // Set before the thread starts, so programsReady() cannot look at the state too early and
        // take the programs for something other than under way.
        g->programs = State::Programs::Building;
        g->warming = g->llvmpipe;
        g->stopBuilder = false;
        g->background = std::move(background);
        if (g->llvmpipe) {
            // The plan is complete before any thread can reach warmSteps(). On a GPU there is no
            // warm-up, and the unused helper contexts go when init() returns.
            planWarmUp();
            g->helpers = std::move(helpers);
        }
        // Counted before the first thread starts, so an early finisher cannot make the count look
        // done: a builder and two helpers start it at 3.
        g->running = 1 + static_cast<int>(g->helpers.size());
        g->threads.emplace_back([ctx = g->background.get()] {
            if (ctx->makeCurrent()) {
                bool built = buildPrograms();
                glFinish();  // the programs are whole before the other context uses them
                if (!built)
                    logError("render",
                             "the 3D programs do not build (see above): no 3D view is drawn");
                // Published before the warm-up, which can take much longer than the build.
                g->programs = built ? State::Programs::Ready : State::Programs::Failed;
                if (built && g->warming) warmSteps();
                ctx->release();
            } else {
                g->programs = State::Programs::NoContext;
            }
            // Reached with or without a context, so warmingUp() does not wait on a thread that had
            // nothing to do.
            threadEnded();
        });
        // Helpers need no programs of the renderer's: they warm up with their own.
        for (auto& helper : g->helpers)
            g->threads.emplace_back([ctx = helper.get()] {
                if (ctx->makeCurrent()) {
                    warmSteps();
                    ctx->release();
                }
                threadEnded();
            });
    } else if (ok) {
        // Here a failed build fails init() itself; on the builder thread it costs only the 3D
        // view, and the UI is still drawn.
        ok = buildPrograms();
    }
    if (!ok) {
        shutdown();
        return false;
    }
    // Made in this context because vertex arrays, unlike programs and textures, are not shared
    // between contexts.
    glGenVertexArrays(1, &g->emptyVao);
    // Timer queries are core in desktop GL 3.3; GLES has them only as an extension we skip.
    g->timers = !es;
    // One query for each pass in each of the kTimerFrames slots; drawFrame() moves round the
    // slots.
    if (g->timers) glGenQueries(State::kTimerFrames * kPassCount, &g->queries[0][0]);
    g->ready = true;
    return true;
}

// Needs the renderer's context current. The threads are stopped and joined first, as they work on
// g; init() also comes here after a failure, and can be called afresh afterwards.
void Renderer::shutdown() {
    if (!g) return;
    g->stopBuilder = true;
    endThreads();
    UiRenderer::shutdown();
    ParticleRenderer::shutdown();
    TyreMarkRenderer::shutdown();
    g->scene.release();
    g->resolve.release();
    g->final.release();
    if (g->shadowFbo) glDeleteFramebuffers(1, &g->shadowFbo);
    if (g->shadowTex) glDeleteTextures(1, &g->shadowTex);
    if (g->emptyVao) glDeleteVertexArrays(1, &g->emptyVao);
    // Names from an earlier context generation are not deleted: in this context the same numbers
    // could belong to other objects.
    if (g->staticGeneration == GpuResources::generation() && g->staticVao) {
        glDeleteVertexArrays(1, &g->staticVao);
        glDeleteBuffers(1, &g->staticVbo);
        glDeleteBuffers(1, &g->staticIbo);
    }
    if (g->timers) glDeleteQueries(State::kTimerFrames * kPassCount, &g->queries[0][0]);
    delete g;  // programs go with their GlShader
    g = nullptr;
    GpuResources::setContextAlive(false);
}

// Asks the driver's name of the current context, so it works before init(). Without a name the
// answer is false.
bool Renderer::softwareRasteriser() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = r ? r : "";
    return name.find("llvmpipe") != std::string::npos ||
           name.find("softpipe") != std::string::npos ||
           name.find("SwiftShader") != std::string::npos;
}

bool Renderer::ready() {
    return g && g->ready;
}
bool Renderer::warmingUp() {
    return g && g->running > 0;
}
// Before init() and after shutdown() this gives an empty record. A reference taken while running
// ends with g, so don't keep it across shutdown().
const RenderStats& Renderer::stats() {
    static RenderStats none;
    return g ? g->stats : none;
}

namespace {

// Lives outside g, so the switch and the clock set by a caller outlast a shutdown() and a new
// init().
struct AutoView {
    bool on = false;
    AutoResolution governor;
    std::function<double()> clock;
    int64_t seenFrames = -1;
};
AutoView& autoView() {
    static AutoView a;
    return a;
}

// The last frame the frame statistics finished, once.
double statsFrameClock() {
    // If the count is still 7 on a second call, that call gives -1, and the governor does not
    // count one slow frame twice.
    AutoView& a = autoView();
    int64_t n = FrameStats::frames();
    if (n == a.seenFrames) return -1;
    a.seenFrames = n;
    return n > 0 ? FrameStats::lastMs(FrameStats::Phase::Frame) : -1;
}

// The step of the automatic resolution for this frame, given the frame before.
float autoScale() {
    AutoView& a = autoView();
    // On a GPU, or when switched off, the governor is fed nothing and its step stands still.
    if (!a.on || !g->llvmpipe) return 1.0f;
    double ms = a.clock ? a.clock() : statsFrameClock();
    int fps = RenderSettings::targetFrameRate;
    const int before = a.governor.step();
    // A target of 50 frames a second makes the budget 1000 / 50 = 20 ms. A negative time means no
    // new frame, and a target of 0 sets no budget.
    if (ms >= 0 && fps > 0) a.governor.frameTook(ms, 1000.0 / fps);
    if (a.governor.step() != before)
        logInfo("render", "frames {} the {} ms budget: the 3D view drawn at {:.0f} %",
                a.governor.step() > before ? "over" : "well within", 1000 / std::max(fps, 1),
                a.governor.scale() * 100.0f);
    return a.governor.scale();
}

}  // namespace

void Renderer::setAutoResolution(bool on) {
    AutoView& a = autoView();
    // Starts over only when the switch really changes, so a loop may call this repeatedly without
    // losing the step reached.
    if (a.on != on) a.governor.reset();
    a.on = on;
}
bool Renderer::autoResolution() {
    return autoView().on;
}
float Renderer::autoResolutionScale() {
    // Same conditions as autoScale(), but it only reads the step, so asking does not move it.
    return autoView().on && g && g->llvmpipe ? autoView().governor.scale() : 1.0f;
}
void Renderer::setFrameClock(std::function<double()> clock) {
    autoView().clock = std::move(clock);
    // Marks the frames so far as seen, so that after a return to the default clock an old frame is
    // not taken for a new one.
    autoView().seenFrames = FrameStats::frames();
}

namespace {

// The 3D view's own size and sampling this frame.
struct ViewTargets {
    int samples = 0;
    int w = 0, h = 0;
    bool scaled = false;
};

// The frame's buffers at window size, and the 3D view's when it is scaled or multisampled;
// false when the driver refuses one.
bool makeTargets(int w, int h, ViewTargets& v) {
    QualityLevel q = RenderSettings::quality();
    // A software rasteriser pays for every sample on the CPU: no MSAA there (it halves the
    // frame rate under llvmpipe), the way anisotropic filtering stays off.
    v.samples = g->llvmpipe ? 0 : std::min(q.antiAliasing, g->maxSamples);
    // The two fractions multiply. A level with 0.75 and no automatic reduction draws a 1280×720
    // window's view at 960×540; the lower bound of 1 keeps a tiny window from asking for an empty
    // buffer.
    const float scale = q.resolutionScale * autoScale();
    g->stats.viewScale = scale;
    v.w = std::max(1, static_cast<int>(std::lround(w * scale)));
    v.h = std::max(1, static_cast<int>(std::lround(h * scale)));
    v.scaled = v.w != w || v.h != h;
    if (!makeFbo(g->final, w, h, 0, true, true)) return false;
    // A scaled view is drawn into a texture, laid over the window by a draw of its own.
    if (v.samples > 0 || v.scaled) {
        // The colour is a texture exactly when there are no samples, so a change of kind also
        // changes the sample count and makeFbo() rebuilds.
        if (!makeFbo(g->scene, v.w, v.h, v.samples, true, v.samples == 0)) return false;
    } else {
        // An empty scene buffer is also the sign resolvePass() goes by: with no buffer of its own,
        // the view needs no copying.
        g->scene.release();
    }
    // Only a view both multisampled and scaled needs this step between. At 2 samples and full size
    // it is resolved straight into the final buffer.
    if (v.samples > 0 && v.scaled) {
        if (!makeFbo(g->resolve, v.w, v.h, 0, false, true)) return false;
    } else {
        g->resolve.release();
    }
    return true;
}

// The 3D view into the final buffer (at window size): resolved, scaled up, or (left out for
// the warm-up) its background.
void resolvePass(int w, int h, const ViewTargets& v) {
    if (g->scene.fbo && g->deferred3D) {
        glBindFramebuffer(GL_FRAMEBUFFER, g->final.fbo);
        glViewport(0, 0, w, h);
        glClear(GL_COLOR_BUFFER_BIT);  // the view's background colour, still set
    } else if (g->scene.fbo) {
        const Fbo* src = &g->scene;
        if (v.samples > 0) {
            // GL resolves samples only between rectangles of equal size, so a scaled view is first
            // resolved at its own size and enlarged by the draw below.
            const Fbo& to = v.scaled ? g->resolve : g->final;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, g->scene.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
            glBlitFramebuffer(0, 0, v.w, v.h, 0, 0, v.w, v.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            src = &g->resolve;
        }
        if (v.scaled) {
            glBindFramebuffer(GL_FRAMEBUFFER, g->final.fbo);
            glViewport(0, 0, w, h);
            copyState();
            g->copy.use();
            g->copy.set("uTex", 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, src->color);
            // A core context draws nothing without a vertex array bound, even for three vertices
            // that read no attributes.
            glBindVertexArray(g->emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++g->stats.drawCalls;
        }
    }
}

// Every canvas over the view, in the final buffer.
void uiPass(int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, g->final.fbo);
    glViewport(0, 0, w, h);
    // The kept layer's states are among what the warm-up compiles.
    if (g->warming) UiRenderer::drawStraightOnce();
    gpuBegin(kPassUi);
    g->stats.uiElements = UiRenderer::draw(w, h);
    // Read after the draw, which is what brings the counters up to date for this frame.
    g->stats.viewCovered = UiRenderer::counters().screenCovered;
    gpuEnd();
}

}  // namespace

// A window of no size, as when minimised, returns before anything is touched, so the last frame
// and its statistics remain.
void Renderer::drawFrame(int w, int h) {
    if (!ready() || w <= 0 || h <= 0) return;
    // Cleared before makeTargets(), which already writes viewScale into it.
    g->stats = RenderStats{};
    gpuCollect();
    ViewTargets view;
    if (!makeTargets(w, h, view)) return;
    draw3D(w, h);
    resolvePass(w, h, view);
    uiPass(w, h);
    g->timerFrame = (g->timerFrame + 1) % State::kTimerFrames;
    g->haveFrame = true;
    FrameStats::setCounters(
        {g->stats.drawCalls, g->stats.triangles, g->stats.stateChanges, g->stats.culled});
}

// The final buffer has no samples, so GL lets the blit stretch it when the window has changed size
// since the frame was drawn; equal sizes are copied texel for texel. Leaves the window's frame
// buffer bound.
void Renderer::present(int w, int h) {
    if (!g || !g->haveFrame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g->final.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, g->final.w, g->final.h, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      (w == g->final.w && h == g->final.h) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::hasFrame() {
    return g && g->haveFrame;
}

// Call it on the renderer's thread: it may wait for the warm-up and draw a whole frame. With no
// frame yet it returns false and leaves the arguments alone.
bool Renderer::readFrame(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!g || !g->haveFrame) return false;
    // A picture taken while the 3D view waited for the warm-up is taken again with it.
    if (g->deferred3D) {
        while (g->warming) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        drawFrame(g->final.w, g->final.h);
    }
    w = g->final.w;
    h = g->final.h;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g->final.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(w) * 4;
    // GL hands over the bottom row first, so the rows are turned over: at a height of 4, row 0 of
    // the picture comes from row 3 of the raw data.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(h - 1 - y) * row],
                    row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
    return true;
}

// Returns the GL name, uploading when there is none from this context generation. An older name is
// simply replaced, as its context is gone. An upload leaves the texture bound to the active unit.
unsigned Renderer::textureFor(Texture& t) {
    if (t.glTexture && t.glGeneration == GpuResources::generation()) return t.glTexture;
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.smooth) {
        // Levels made on the CPU (see Texture::halved): no driver blit to compile at start.
        std::vector<uint8_t> level;
        const std::vector<uint8_t>* src = &t.pixels();
        // Goes all the way to 1×1, as a mipmapped filter needs the full chain. From 8×2 the levels
        // are 4×1, 2×1 and 1×1, the shorter side staying at 1.
        for (int lw = t.width(), lh = t.height(), n = 1; lw > 1 || lh > 1; ++n) {
            level = Texture::halved(*src, lw, lh);
            src = &level;
            lw = std::max(lw / 2, 1);
            lh = std::max(lh / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (g && g->anisotropy && t.repeat)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    t.glTexture = id;
    // Stored with the name, as the check at the top trusts the name only while both generations
    // agree.
    t.glGeneration = GpuResources::generation();
    return id;
}

// Leaves the mesh's vertex array bound, ready to draw. Clearing `uploaded` makes the next call
// send the vertices again into the same buffer.
void Renderer::bindMesh(Mesh& m) {
    if (m.glGeneration != GpuResources::generation()) {
        m.vao = m.vbo = 0;
        m.uploaded = false;
    }
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        m.glGeneration = GpuResources::generation();
    }
    glBindVertexArray(m.vao);
    if (!m.uploaded) {
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.vertices().size() * sizeof(MeshVertex)),
                     m.vertices().data(), GL_STATIC_DRAW);
        // Has to run with this vertex array and buffer both bound: the array records where its
        // attributes come from, so later draws bind the array alone.
        setMeshVertexLayout();
        m.uploaded = true;
    }
}

}  // namespace engine
