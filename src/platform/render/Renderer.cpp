#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <thread>

#include "platform/engine/FrameStats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/CopyShader.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/Sky.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/Texture.h"
#include "platform/render/UiRenderer.h"

namespace engine {
namespace {

const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightVP;
uniform vec4 uUvST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef SHADOWED
out vec4 vLight;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
#ifdef SHADOWED
    vLight = uLightVP * w;
#endif
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(
// Built in variants (TEXTURED, SHADOWED, UNLIT) rather than switched by uniforms: a software
// rasteriser runs both sides of a branch, so an unused shadow lookup would still be paid.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#ifdef SHADOWED
in vec4 vLight;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uFogOn;
uniform float uGloss;
uniform sampler2DShadow uShadow;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

#ifdef SHADOWED
float shadowAt(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - ndl), 0.0012);
    float z = p.z - bias;
#ifndef SOFT_SHADOW
    return texture(uShadow, vec3(p.xy, z));  // one filtered tap: a 2×2 blend
#else
    // Four filtered taps half a texel apart: a soft edge for a quarter of a 3×3 kernel's cost.
    vec2 o = uShadowTexel * 0.75;
    float s = texture(uShadow, vec3(p.xy + vec2(-o.x, -o.y), z));
    s += texture(uShadow, vec3(p.xy + vec2(o.x, -o.y), z));
    s += texture(uShadow, vec3(p.xy + vec2(-o.x, o.y), z));
    s += texture(uShadow, vec3(p.xy + vec2(o.x, o.y), z));
    return s * 0.25;
#endif
}
#endif

void main() {
    vec4 base = uColor;
#ifdef TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 col = base.rgb;
#ifndef UNLIT
    {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCamPos - vWorld);
        float ndl = max(dot(n, uSunDir), 0.0);
        float sh = 1.0;
#ifdef SHADOWED
        if (ndl > 0.0) sh = mix(1.0, shadowAt(ndl), uShadowStrength);
#endif
        vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        vec3 h = normalize(uSunDir + v);
        float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 8.0 + 120.0 * uGloss) * uGloss * 0.6 : 0.0;
        float r = 1.0 - max(dot(n, v), 0.0);
        float rim = uGloss * 0.18 * (r * r * r);  // a cube, not pow(): pow is dear in software
        // Scaled so a sunlit top face shows about the authored colour.
        col = base.rgb * (amb * 0.8 + uSunColor * ndl * sh * 0.72) + uSunColor * spec * sh +
              uAmbSky * rim;
    }
#endif
    if (uFogOn == 1) {
        float d = length(uCamPos - vWorld);
        float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        col = mix(col, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(col, base.a);
}
)";

const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMVP;
void main() { gl_Position = uLightMVP * vec4(aPos, 1.0); }
)";
const char* kDepthFs = R"(
void main() {}
)";

// The sky's direction is worked out per corner and interpolated: with the view's translation
// left out, a pixel's ray is the inverse view-projection of its far-plane point, which is linear
// across the screen up to its length (normalised per pixel), and so is the turn by _Rotation.
const char* kSkyVs = R"(
out vec3 vDir;
uniform mat4 uInvViewProj;
uniform float uRot;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec3 d = (uInvViewProj * vec4(p, 1.0, 1.0)).xyz;
    // The sky turns with _Rotation: look up the unturned sky at the direction turned back.
    float c = cos(uRot), s = sin(uRot);
    vDir = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

// Built in variants (DISC, MOON, STARS) as the mesh shader is, so a sky pays only for what it
// shows.
const char* kSkyFs = R"(
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform float uDisc;
uniform float uStars;
uniform vec3 uCloudColor;
uniform vec4 uClouds[16];
uniform int uCloudCount;
void main() {
    vec3 d = normalize(vDir);
    float t = d.y;
    // One pow, its arguments picked per side of the horizon: a software rasteriser works out both
    // sides of a choice, and a pow is one of the dearest things it does.
    bool up = t > 0.0;
    float k = pow(up ? t : min(-t * 5.0, 1.0), up ? 0.55 : 0.6);
    vec3 col = mix(uHorizon, up ? uZenith : uGround, k);
    float cs = clamp(dot(d, uSun), -1.0, 1.0);
#ifndef MOON
    float glow = max(cs, 0.0);
    float glow2 = glow * glow;
    col += uSunColor * (glow2 * glow2 * glow2) * 0.22;
#endif
#ifdef STARS
    if (t > 0.0) {
        vec3 q = floor(d * 160.0);
        float h = fract(sin(dot(q, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        col += vec3(step(0.996, h) * uStars * smoothstep(0.0, 0.25, t) * 0.9);
    }
#endif
#ifdef DISC
    float ang = acos(cs);
    float disc = 1.0 - smoothstep(uDisc * 0.86, uDisc, ang);
#ifdef MOON
    vec3 off = normalize(uSun + vec3(0.0, 0.6, 0.6) * uDisc);
    float bite = 1.0 - smoothstep(uDisc * 0.8, uDisc * 0.95, acos(clamp(dot(d, off), -1.0, 1.0)));
    disc *= 1.0 - bite * 0.9;
#endif
    col += uSunColor * 0.25 * exp(-ang * ang / (uDisc * uDisc * 10.0));
    col = mix(col, uSunColor, disc);
#endif
    float cl = 0.0;
    // Each puff fades in over a band of cosines from its edge towards its middle; the band is
    // folded into the puff's vector (see drawSky), so a puff costs one dot product, no acos and
    // no division.
    for (int i = 0; i < uCloudCount; ++i) {
        float k = clamp(dot(d, uClouds[i].xyz) + uClouds[i].w, 0.0, 1.0);
        cl = max(cl, k * k * (3.0 - 2.0 * k));
    }
    cl *= smoothstep(-0.02, 0.05, t);
    col = mix(col, uCloudColor * (0.82 + 0.18 * smoothstep(0.0, 0.4, t)), cl * 0.93);
    fragColor = vec4(col, 1.0);
}
)";

// One thing to draw: a renderer of its own, or a range of the merged scenery.
struct Item {
    MeshRenderer* r = nullptr;
    const StaticBatch* batch = nullptr;
    glm::mat4 model{1.0f};
    float distance = 0;
    bool inShadowBox = false;  // its bounds reach into the sun's shadow box
    const Material& material() const { return batch ? *batch->material : *r->material; }
    bool receiveShadows() const { return batch ? batch->receiveShadows : r->receiveShadows; }
    // Single planes are floors: seen from both sides, and drawn after the rest so the depth test
    // spares the pixels that stand on them.
    bool floor() const { return !batch && r->mesh->triangleCount() <= 2; }
};

// Mesh program variants: the bits below, or-ed.
enum Variant { kTextured = 1, kShadowed = 2, kUnlit = 4, kSoftShadow = 8, kVariantCount = 16 };
// Sky program variants.
enum SkyVariant { kSkyDisc = 1, kSkyMoon = 2, kSkyStars = 4, kSkyVariantCount = 8 };
int skyVariantOf(const SkyLook& look) {
    return (look.discSize > 0 ? kSkyDisc : 0) | (look.moon ? kSkyMoon : 0) |
           (look.stars > 0 ? kSkyStars : 0);
}

struct Fbo {
    unsigned fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, samples = 0;
    bool colorIsTexture = false;
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorIsTexture && color) glDeleteTextures(1, &color);
        if (!colorIsTexture && color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        *this = Fbo{};
    }
};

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
State* g = nullptr;

enum GpuPass { kPassShadow, kPassOpaque, kPassSky, kPassTransparent, kPassUi, kPassCount };
static_assert(kPassCount == State::kPasses);
const char* const kPassNames[kPassCount] = {"shadow", "opaque", "sky", "transparent", "ui"};

void gpuBegin(int pass) {
    if (!g->timers) return;
    int f = g->timerFrame % State::kTimerFrames;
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

bool makeFbo(Fbo& f, int w, int h, int samples, bool depth, bool colorTexture) {
    if (f.fbo && f.w == w && f.h == h && f.samples == samples) return true;
    f.release();
    f.w = w;
    f.h = h;
    f.samples = samples;
    f.colorIsTexture = colorTexture;
    glGenFramebuffers(1, &f.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    if (colorTexture) {
        glGenTextures(1, &f.color);
        glBindTexture(GL_TEXTURE_2D, f.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.color, 0);
    } else {
        glGenRenderbuffers(1, &f.color);
        glBindRenderbuffer(GL_RENDERBUFFER, f.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, f.color);
    }
    if (depth) {
        glGenRenderbuffers(1, &f.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  f.depth);
    }
    GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (st != GL_FRAMEBUFFER_COMPLETE) {
        logError("render", "frame buffer {}x{} ({} samples) incomplete: 0x{:x}", w, h, samples,
                 static_cast<unsigned>(st));
        f.release();
        return false;
    }
    return true;
}

// A depth texture of res² that draws can render into and shaders compare against.
bool makeDepthMap(unsigned& fbo, unsigned& tex, int res) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, res, res, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    fbo = tex = 0;
    return false;
}

bool makeShadowMap(int res) {
    if (g->shadowRes == res) return true;
    if (g->shadowFbo) glDeleteFramebuffers(1, &g->shadowFbo);
    if (g->shadowTex) glDeleteTextures(1, &g->shadowTex);
    g->shadowFbo = g->shadowTex = 0;
    g->shadowRes = 0;
    if (res <= 0) return false;
    if (!makeDepthMap(g->shadowFbo, g->shadowTex, res)) {
        logWarn("render", "shadow map {} unavailable; drawing without shadows", res);
        return false;
    }
    g->shadowRes = res;
    return true;
}

// Bounding sphere against the six planes of a view-projection (Gribb–Hartmann).
bool visible(const glm::mat4& vp, glm::vec3 c, float r) {
    glm::mat4 m = glm::transpose(vp);
    glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                           m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (auto& p : planes) {
        float len = glm::length(glm::vec3(p));
        if ((glm::dot(glm::vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

bool mergeable(const MeshRenderer& r) {
    return !r.material->isTransparent() && !r.material->isSky() && r.mesh->triangleCount() > 2;
}

// Position, normal and uv of a MeshVertex, for the buffer bound to the current vertex array.
void setMeshVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}

// The buffers of the merged scenery, (re)made when the merged set was rebuilt or the context
// is new. Static data goes up once, not every frame.
void uploadStatics() {
    const StaticBatches& st = g->statics;
    if (g->staticGeneration != GpuResources::generation()) {
        g->staticVao = g->staticVbo = g->staticIbo = 0;  // died with their context
        g->staticUploaded = 0;
    }
    if (st.batches().empty() || g->staticUploaded == st.buildNumber()) return;
    if (!g->staticVao) {
        glGenVertexArrays(1, &g->staticVao);
        glGenBuffers(1, &g->staticVbo);
        glGenBuffers(1, &g->staticIbo);
        g->staticGeneration = GpuResources::generation();
    }
    glBindVertexArray(g->staticVao);
    glBindBuffer(GL_ARRAY_BUFFER, g->staticVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(st.vertices().size() * sizeof(MeshVertex)),
                 st.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->staticIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(st.indices().size() * sizeof(uint32_t)),
                 st.indices().data(), GL_STATIC_DRAW);
    setMeshVertexLayout();
    g->staticUploaded = st.buildNumber();
}

// Renderers drawn one by one go to `out`, then the merged scenery's ranges. The static renderers
// are compared with the merged set every frame (cheap next to drawing them) and the set is
// rebuilt when they changed: one switched off, swapped its material, or was added.
void collect(std::vector<Item>& out) {
    std::vector<StaticEntry> statics;
    bool merge = RenderSettings::staticBatching;
    uint64_t build = g->statics.buildNumber();
    for (Scene* s : SceneManager::loadedScenes())
        s->visit([&](GameObject& go) {
            if (!go.activeInHierarchy()) return true;
            for (auto* r : go.getComponents<MeshRenderer>()) {
                if (!r->enabled() || !r->mesh || !r->material || r->mesh->triangleCount() == 0)
                    continue;
                glm::mat4 model = go.transform().localToWorld();
                if (merge && r->isStatic && !r->movedWhileStatic && mergeable(*r)) {
                    if (r->bakedBuild == build && build != 0 && r->bakedModel != model) {
                        r->movedWhileStatic = true;  // not scenery after all: drawn on its own
                    } else {
                        statics.push_back({r, r->mesh.get(), r->material.get(),
                                           r->mesh->vertices().size(), r->castShadows,
                                           r->receiveShadows, model});
                        continue;
                    }
                }
                out.push_back({r, nullptr, model, 0});
            }
            return true;
        });
    if (g->statics.changed(statics)) {
        if (statics.empty())
            g->statics.clear();
        else
            g->statics.build(statics);
    }
    if (g->statics.entryCount() == 0) return;
    uploadStatics();
    for (const StaticBatch& b : g->statics.batches()) out.push_back({nullptr, &b, glm::mat4(1), 0});
}

glm::vec3 sphereOf(const Item& it, float& radius) {
    if (it.batch) {
        radius = it.batch->radius();
        return it.batch->center();
    }
    glm::vec3 lo = it.r->mesh->boundsMin(), hi = it.r->mesh->boundsMax();
    glm::vec3 c = glm::vec3(it.model * glm::vec4((lo + hi) * 0.5f, 1.0f));
    float sx = glm::length(glm::vec3(it.model[0])), sy = glm::length(glm::vec3(it.model[1])),
          sz = glm::length(glm::vec3(it.model[2]));
    radius = glm::length((hi - lo) * 0.5f) * std::max({sx, sy, sz});
    return c;
}

// The lowest and highest world height of an item's bounding box.
glm::vec2 heightRangeOf(const Item& it) {
    if (it.batch) return {it.batch->boundsMin.y, it.batch->boundsMax.y};
    glm::vec3 lo = it.r->mesh->boundsMin(), hi = it.r->mesh->boundsMax();
    glm::vec3 c = glm::vec3(it.model * glm::vec4((lo + hi) * 0.5f, 1.0f));
    glm::vec3 e = (hi - lo) * 0.5f;
    float reach = std::abs(it.model[0][1]) * e.x + std::abs(it.model[1][1]) * e.y +
                  std::abs(it.model[2][1]) * e.z;
    return {c.y - reach, c.y + reach};
}

// The states of each pass, set the same way where the passes draw and where the warm-up draws
// (a software driver compiles a shader variant for each set of states).
void shadowPassState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glDisable(GL_CULL_FACE);
}
void opaqueState() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}
// The sky is on the far plane: drawn only where nothing else is, and writes no depth.
void skyState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}
void transparentState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}
void copyState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Binds the geometry of an item and draws it; counts the draw.
void drawGeometry(const Item& it) {
    if (it.batch) {
        glBindVertexArray(g->staticVao);
        glDrawElements(GL_TRIANGLES, static_cast<int>(it.batch->indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(it.batch->firstIndex) *
                                               sizeof(uint32_t)));
    } else {
        Renderer::bindMesh(*it.r->mesh);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(it.r->mesh->vertices().size()));
    }
    ++g->stats.drawCalls;
}

int triangleCount(const Item& it) {
    return it.batch ? static_cast<int>(it.batch->indexCount / 3) : it.r->mesh->triangleCount();
}

void drawSky(const glm::mat4& view, const glm::mat4& proj, const Material* sky) {
    const SkyLook& look = Sky::lookOf(sky);
    int index = static_cast<int>(std::lround(sky->getFloat("_SkyIndex", 0)));
    glm::mat4 viewNoMove = glm::mat4(glm::mat3(view));
    GlShader& sh = g->sky[skyVariantOf(look)];
    sh.use();
    sh.set("uInvViewProj", glm::inverse(proj * viewNoMove));
    sh.set("uRot", glm::radians(sky->getFloat("_Rotation", 0)));
    sh.set("uZenith", look.zenith);
    sh.set("uHorizon", look.horizon);
    sh.set("uGround", look.ground);
    sh.set("uSun", look.sunDirection);
    sh.set("uSunColor", look.sunColor);
    sh.set("uDisc", look.discSize);
    sh.set("uStars", look.stars);
    sh.set("uCloudColor", look.cloudColor);
    const auto& clouds = Sky::clouds(index);
    // Only the puffs that reach into the view go to the shader, which pays for each one at every
    // sky pixel. The view is inside a cone round its middle ray as wide as its corners; the
    // middle ray is turned back as the shader turns its rays.
    float rot = glm::radians(sky->getFloat("_Rotation", 0));
    glm::vec3 f = -glm::vec3(view[0][2], view[1][2], view[2][2]);
    float c = std::cos(rot), s = std::sin(rot);
    f = glm::normalize(glm::vec3(c * f.x - s * f.z, f.y, s * f.x + c * f.z));
    float tanV = 1.0f / proj[1][1], tanH = 1.0f / proj[0][0];
    float cone = std::atan(std::sqrt(tanV * tanV + tanH * tanH));
    int n = 0;
    glm::vec4 puffs[16];
    for (size_t i = 0; i < std::min<size_t>(clouds.size(), 16); ++i) {
        glm::vec3 dir = glm::vec3(clouds[i]);
        float reach = cone + clouds[i].w + 0.02f;
        if (reach < glm::pi<float>() && glm::dot(glm::normalize(dir), f) < std::cos(reach))
            continue;
        // The fade runs from the cosine of the puff's radius (edge) to 30 % of the way from
        // there to its middle: (dot - edge) / band = dot(d, dir / band) - edge / band.
        float edge = std::cos(clouds[i].w);
        float band = std::max((1.0f - edge) * 0.7f, 1e-6f);
        puffs[n++] = glm::vec4(dir / band, -edge / band);
    }
    if (n > 0) glUniform4fv(sh.loc("uClouds"), n, &puffs[0].x);
    sh.set("uCloudCount", n);
    skyState();
    glBindVertexArray(g->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++g->stats.drawCalls;
}

bool buildPrograms();
void planWarmUp();
void warmSteps();
void threadEnded();
bool programsReady();

void draw3D(int w, int h) {
    Camera* cam = Camera::main();
    glm::vec4 bg = cam ? cam->backgroundColor : glm::vec4(0.49f, 0.71f, 0.92f, 1);
    const Fbo& target = g->scene.fbo ? g->scene : g->final;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.w, target.h);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g->deferred3D = cam && g->warming;
    if (!cam || g->deferred3D || !programsReady()) return;
    g->stats.view3D = true;

    float aspect = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    glm::mat4 view = cam->viewMatrix();
    glm::mat4 proj = cam->projectionMatrix(aspect);
    glm::mat4 vp = proj * view;
    glm::vec3 camPos = cam->transform().position();

    Material* sky = RenderSettings::skybox;
    const SkyLook* look = sky ? &Sky::lookOf(sky) : nullptr;
    float skyRot = sky ? glm::radians(sky->getFloat("_Rotation", 0)) : 0.0f;

    // The sun: the scene's light, else the sky's sun (kept high enough to light the scene).
    glm::vec3 toSun;
    glm::vec3 sunColor;
    float shadowStrength = 0.6f;
    bool lightShadows = true;
    if (Light* l = Light::main()) {
        toSun = -l->transform().forward();
        sunColor = l->color * l->intensity;
        shadowStrength = l->shadowStrength;
        lightShadows = l->shadows;
    } else if (look) {
        glm::vec3 d = look->sunDirection;
        float c = std::cos(skyRot), s = std::sin(skyRot);
        d = {c * d.x + s * d.z, d.y, -s * d.x + c * d.z};  // turned with the sky
        glm::vec2 flat(d.x, d.z);
        float fl = glm::length(flat);
        float minUp = std::sin(glm::radians(32.0f));
        if (d.y < minUp && fl > 1e-4f) {
            flat = flat / fl * std::cos(glm::radians(32.0f));
            d = {flat.x, minUp, flat.y};
        }
        toSun = glm::normalize(d);
        sunColor = look->sunLight;
    } else {
        toSun = -glm::normalize(RenderSettings::defaultSunDirection);
        sunColor = {1.0f, 0.96f, 0.88f};
    }
    glm::vec3 ambSky = look ? look->ambientSky : RenderSettings::ambientSky;
    glm::vec3 ambGround = look ? look->ambientGround : RenderSettings::ambientGround;
    glm::vec3 fogColor = look ? look->horizon : RenderSettings::fogColor;

    std::vector<Item> items;
    collect(items);

    // --- shadow map -------------------------------------------------------------------------
    QualityLevel q = RenderSettings::quality();
    glm::mat4 lightVP(1.0f);
    // A software rasteriser pays for the depth pass and for every shadow lookup on the CPU,
    // and a map four times the size costs it more than its sharper edges are worth.
    int shadowRes = g->llvmpipe && RenderSettings::softwareShadowResolution > 0
                        ? std::min(q.shadowResolution, RenderSettings::softwareShadowResolution)
                        : q.shadowResolution;
    bool shadows = lightShadows && shadowRes > 0 && makeShadowMap(shadowRes);
    // Four taps a pixel soften the edges; a software rasteriser pays for each on the CPU (a
    // quarter of the frame under llvmpipe) and gets the one filtered tap, like the small levels.
    bool softShadows = q.softShadows && !g->llvmpipe;
    if (shadows) {
        // The height range the scene's solid things take up.
        float yMin = 1e30f, yMax = -1e30f;
        for (const Item& it : items) {
            if (!it.batch && (it.r->material->isSky() || it.r->material->isTransparent())) continue;
            glm::vec2 y = heightRangeOf(it);
            yMin = std::min(yMin, y.x);
            yMax = std::max(yMax, y.y);
        }
        if (yMin > yMax) yMin = yMax = camPos.y;
        ShadowFit fit = fitShadow(glm::inverse(vp), cam->nearClipPlane, cam->farClipPlane,
                                  std::min(q.shadowDistance, cam->farClipPlane), yMin, yMax, toSun,
                                  g->shadowRes);
        lightVP = fit.lightViewProj;

        gpuBegin(kPassShadow);
        glBindFramebuffer(GL_FRAMEBUFFER, g->shadowFbo);
        glViewport(0, 0, g->shadowRes, g->shadowRes);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        shadowPassState();
        g->depth.use();
        g->meshInUse = -1;
        ++g->stats.stateChanges;
        for (auto& it : items) {
            // A lone plane is a floor: it would fill the whole map and shade nothing.
            if (it.batch ? !it.batch->castShadows
                         : (!it.r->castShadows || it.r->material->isTransparent() ||
                            it.r->material->isSky() || it.floor()))
                continue;
            float rad;
            glm::vec3 c = sphereOf(it, rad);
            if (!visible(lightVP, c, rad)) continue;
            g->depth.set("uLightMVP", lightVP * it.model);
            drawGeometry(it);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        gpuEnd();
    }

    // --- main view ----------------------------------------------------------------------------
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.w, target.h);

    gpuBegin(kPassOpaque);
    ++g->frameNumber;
    glm::vec2 fog(cam->farClipPlane * RenderSettings::fogStartFraction,
                  cam->farClipPlane * RenderSettings::fogEndFraction);
    // The program of a variant, with this frame's values set the first time it is used.
    auto useMesh = [&](int v) -> GlShader& {
        GlShader& sh = g->mesh[v];
        if (g->meshInUse != v) {
            sh.use();
            g->meshInUse = v;
            ++g->stats.stateChanges;
        }
        if (g->meshFrame[v] != g->frameNumber) {
            g->meshFrame[v] = g->frameNumber;
            sh.set("uViewProj", vp);
            sh.set("uLightVP", lightVP);
            sh.set("uSunDir", toSun);
            sh.set("uSunColor", sunColor);
            sh.set("uAmbSky", ambSky);
            sh.set("uAmbGround", ambGround);
            sh.set("uCamPos", camPos);
            sh.set("uFogColor", fogColor);
            sh.set("uFog", fog);
            sh.set("uFogOn", RenderSettings::fog ? 1 : 0);
            sh.set("uShadowStrength", shadowStrength);
            sh.set("uShadowTexel", glm::vec2(shadows ? 1.0f / g->shadowRes : 0.0f));
            sh.set("uTex", 0);
            sh.set("uShadow", 1);
        }
        return sh;
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? g->shadowTex : 0);
    glActiveTexture(GL_TEXTURE0);

    std::vector<Item*> opaque, transparent;
    for (auto& it : items) {
        if (!it.batch && it.r->material->isSky()) continue;
        float rad;
        glm::vec3 c = sphereOf(it, rad);
        if (RenderSettings::frustumCulling && !visible(vp, c, rad)) {
            ++g->stats.culled;
            continue;
        }
        it.distance = glm::length(c - camPos);
        it.inShadowBox =
            shadows && (!RenderSettings::sparedShadowLookups || visible(lightVP, c, rad));
        (it.material().isTransparent() ? transparent : opaque).push_back(&it);
    }
    std::sort(transparent.begin(), transparent.end(),
              [](Item* a, Item* b) { return a->distance > b->distance; });
    // Opaque near to far, floors after the rest: what the depth test rejects costs no shading (a
    // software rasteriser pays for every shaded pixel).
    std::stable_sort(opaque.begin(), opaque.end(), [](Item* a, Item* b) {
        if (a->floor() != b->floor()) return b->floor();
        return a->distance < b->distance;
    });

    auto drawItem = [&](Item& it) {
        const Material& m = it.material();
        int v = m.mainTexture ? kTextured : 0;
        if (m.isUnlit()) v |= kUnlit;
        // Every lookup outside the shadow box answers "lit", so a receiver wholly outside it
        // is drawn the same by the variant without the lookup, for less.
        else if (it.receiveShadows() && it.inShadowBox)
            v |= softShadows ? kShadowed | kSoftShadow : kShadowed;
        else if (it.receiveShadows() && shadows)
            ++g->stats.sparedShadowLookups;
        GlShader& sh = useMesh(v);
        sh.set("uModel", it.model);
        sh.set("uNormalMat", glm::mat3(glm::transpose(glm::inverse(it.model))));
        glm::vec4 color = m.color;
        // A see-through shader with a fully opaque colour still shows through (ghost cars).
        if (m.isTransparent() && color.a >= 0.999f) color.a = Material::kDefaultSeeThroughAlpha;
        sh.set("uColor", color);
        sh.set("uUvST", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
        sh.set("uGloss", m.gloss());
        if (m.mainTexture) {
            glBindTexture(GL_TEXTURE_2D, Renderer::textureFor(*m.mainTexture));
            ++g->stats.stateChanges;
        }
        ++g->stats.stateChanges;
        drawGeometry(it);
        g->stats.triangles += triangleCount(it);
    };

    opaqueState();
    for (Item* it : opaque) {
        // Single planes are seen from both sides.
        if (it->floor()) glDisable(GL_CULL_FACE);
        drawItem(*it);
        glEnable(GL_CULL_FACE);
    }
    // The sky after the opaque meshes, so only the pixels it shows get shaded.
    gpuEnd();
    if (sky && sky->isSky()) {
        gpuBegin(kPassSky);
        drawSky(view, proj, sky);
        gpuEnd();
        g->meshInUse = -1;
        ++g->stats.stateChanges;
    }
    gpuBegin(kPassTransparent);
    transparentState();
    for (Item* it : transparent) drawItem(*it);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    ParticleRenderer::draw(vp, view);
    g->meshInUse = -1;
    gpuEnd();
}

}  // namespace

bool Renderer::init(bool es, std::unique_ptr<SharedContext> background,
                    std::vector<std::unique_ptr<SharedContext>> helpers) {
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
        g->programs = State::Programs::Building;
        g->warming = g->llvmpipe;
        g->stopBuilder = false;
        g->background = std::move(background);
        if (g->llvmpipe) {
            planWarmUp();
            g->helpers = std::move(helpers);
        }
        g->running = 1 + static_cast<int>(g->helpers.size());
        g->threads.emplace_back([ctx = g->background.get()] {
            if (ctx->makeCurrent()) {
                bool built = buildPrograms();
                glFinish();  // the programs are whole before the other context uses them
                if (!built)
                    logError("render",
                             "the 3D programs do not build (see above): no 3D view is drawn");
                g->programs = built ? State::Programs::Ready : State::Programs::Failed;
                if (built && g->warming) warmSteps();
                ctx->release();
            } else {
                g->programs = State::Programs::NoContext;
            }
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
        ok = buildPrograms();
    }
    if (!ok) {
        shutdown();
        return false;
    }
    glGenVertexArrays(1, &g->emptyVao);
    // Timer queries are core in desktop GL 3.3; GLES has them only as an extension we skip.
    g->timers = !es;
    if (g->timers) glGenQueries(State::kTimerFrames * kPassCount, &g->queries[0][0]);
    g->ready = true;
    return true;
}

namespace {

bool meshVariantExists(int v) {
    if ((v & kUnlit) && (v & kShadowed)) return false;  // an unlit surface takes no shadow
    return !(v & kSoftShadow) || (v & kShadowed);
}
bool buildMesh(GlShader& sh, int v) {
    std::string defines;
    if (v & kTextured) defines += "#define TEXTURED\n";
    if (v & kShadowed) defines += "#define SHADOWED\n";
    if (v & kUnlit) defines += "#define UNLIT\n";
    if (v & kSoftShadow) defines += "#define SOFT_SHADOW\n";
    return sh.build("mesh", (defines + kMeshVs).c_str(), (defines + kMeshFs).c_str());
}
bool buildSky(GlShader& sh, int v) {
    std::string defines;
    if (v & kSkyDisc) defines += "#define DISC\n";
    if (v & kSkyMoon) defines += "#define MOON\n";
    if (v & kSkyStars) defines += "#define STARS\n";
    return sh.build("sky", (defines + kSkyVs).c_str(), (defines + kSkyFs).c_str());
}

// Every program of the variant tables, in the current context.
bool buildPrograms() {
    bool ok = true;
    for (int v = 0; v < kVariantCount && ok; ++v) {
        if (!meshVariantExists(v)) continue;
        ok = g->meshBuilt[v] = buildMesh(g->mesh[v], v);
    }
    for (int v = 0; v < kSkyVariantCount && ok; ++v) ok = buildSky(g->sky[v], v);
    return ok && g->depth.build("depth", kDepthVs, kDepthFs) &&
           g->copy.build("copy", kCopyVs, kCopyFs);
}

// What a warm-up thread draws into and with: small targets of the formats the view uses, a
// texture of the kind meshes use, a triangle. Each thread has its own (frame buffers and vertex
// arrays are not shared between contexts), and each step builds its own programs: what a draw
// compiles goes to the driver's shader cache, where the window's context finds it.
struct WarmTargets {
    Fbo view, copySource;
    unsigned depthFbo = 0, depthTex = 0, colorTex = 0, meshVao = 0, meshVbo = 0, emptyVao = 0;
    bool make() {
        // Not a power of two, as the window and the scaled view are not: a software driver
        // compiles its lookups for such textures apart.
        if (!makeFbo(view, 4, 4, 0, true, true) || !makeFbo(copySource, 3, 3, 0, false, true) ||
            !makeDepthMap(depthFbo, depthTex, 4))
            return false;
        // A smooth tiling texture, made as the meshes' are; deleted here, not by the Texture.
        Texture tiles(4, 4, std::vector<uint8_t>(4 * 4 * 4, 0), "warm-up");
        colorTex = Renderer::textureFor(tiles);
        tiles.glTexture = 0;
        const MeshVertex tri[3] = {{{-1, -1, 0.5f}, {0, 1, 0}, {0, 0}},
                                   {{3, -1, 0.5f}, {0, 1, 0}, {1, 0}},
                                   {{-1, 3, 0.5f}, {0, 1, 0}, {0, 1}}};
        glGenVertexArrays(1, &meshVao);
        glGenBuffers(1, &meshVbo);
        glBindVertexArray(meshVao);
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(tri), tri, GL_STATIC_DRAW);
        setMeshVertexLayout();
        glGenVertexArrays(1, &emptyVao);
        return true;
    }
    ~WarmTargets() {
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (meshVao) glDeleteVertexArrays(1, &meshVao);
        if (meshVbo) glDeleteBuffers(1, &meshVbo);
        if (colorTex) glDeleteTextures(1, &colorTex);
        if (depthFbo) glDeleteFramebuffers(1, &depthFbo);
        if (depthTex) glDeleteTextures(1, &depthTex);
        view.release();
        copySource.release();
    }
};

void warmMesh(WarmTargets& t, int v, bool blend) {
    GlShader sh;
    if (!buildMesh(sh, v)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.view.fbo);
    glViewport(0, 0, 4, 4);
    if (blend)
        transparentState();
    else
        opaqueState();
    sh.use();
    sh.set("uTex", 0);
    sh.set("uShadow", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, t.depthTex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.colorTex);
    glBindVertexArray(t.meshVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
void warmSky(WarmTargets& t, int v) {
    GlShader sh;
    if (!buildSky(sh, v)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.view.fbo);
    glViewport(0, 0, 4, 4);
    skyState();
    sh.use();
    glBindVertexArray(t.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}
void warmShadowPass(WarmTargets& t) {
    GlShader sh;
    if (!sh.build("depth", kDepthVs, kDepthFs)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.depthFbo);
    glViewport(0, 0, 4, 4);
    shadowPassState();
    sh.use();
    glBindVertexArray(t.meshVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_POLYGON_OFFSET_FILL);
}
void warmCopy(WarmTargets& t) {
    GlShader sh;
    if (!sh.build("copy", kCopyVs, kCopyFs)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.view.fbo);
    glViewport(0, 0, 4, 4);
    copyState();
    sh.use();
    sh.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.copySource.color);
    glBindVertexArray(t.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// What a level's first pictures draw with, the menu's first: its shadow pass, shadowed and
// unlit untextured meshes, the day sky, the scale-up and the kept UI layer. Then, while the menu
// shows, the rest a level may ask for.
void planWarmUp() {
    auto& first = g->steps.first;
    auto& later = g->steps.later;
    first.clear();
    later.clear();
    const int daySky = skyVariantOf(Sky::look(0));
    // The dearest first, so the threads end about together.
    first.push_back([daySky](WarmTargets& t) { warmSky(t, daySky); });
    first.push_back([](WarmTargets& t) { warmMesh(t, kShadowed, false); });
    first.push_back([](WarmTargets& t) { warmMesh(t, 0, false); });
    first.push_back([](WarmTargets& t) { warmMesh(t, kUnlit, false); });
    first.push_back([](WarmTargets& t) { warmShadowPass(t); });
    first.push_back([](WarmTargets& t) { warmCopy(t); });
    first.push_back([](WarmTargets&) { UiRenderer::warmUp(); });
    for (int v : std::initializer_list<int>{kTextured, kTextured | kShadowed, kTextured | kUnlit})
        later.push_back([v](WarmTargets& t) { warmMesh(t, v, false); });
    for (int v : std::initializer_list<int>{0, kShadowed, kTextured, kTextured | kShadowed})
        later.push_back([v](WarmTargets& t) { warmMesh(t, v, true); });
    std::vector<int> skies{daySky};
    for (int i = 1; i < Sky::kCount; ++i) {
        int v = skyVariantOf(Sky::look(i));
        if (std::find(skies.begin(), skies.end(), v) != skies.end()) continue;
        skies.push_back(v);
        later.push_back([v](WarmTargets& t) { warmSky(t, v); });
    }
    g->steps.next = 0;
    g->steps.firstDone = 0;
}

// Takes the next steps until none is left (or the renderer shuts down), in the current context.
// The view waits for the first ones only.
void warmSteps() {
    WarmTargets t;
    if (!t.make()) return;
    auto& st = g->steps;
    const size_t nFirst = st.first.size(), n = nFirst + st.later.size();
    for (size_t i = st.next++; i < n && !g->stopBuilder; i = st.next++) {
        (i < nFirst ? st.first[i] : st.later[i - nFirst])(t);
        glFinish();
        if (i < nFirst && ++st.firstDone == nFirst) g->warming = false;
    }
}

// A thread's end: the view stops waiting once no thread is left to warm it up.
void threadEnded() {
    if (--g->running == 0) g->warming = false;
}

// Waits for the threads of init and lets their contexts go.
void endThreads() {
    for (auto& t : g->threads)
        if (t.joinable()) t.join();
    g->threads.clear();
    g->background.reset();
    g->helpers.clear();
}

// The 3D programs are there to draw with (false: they never will be).
bool programsReady() {
    using P = State::Programs;
    // Only a GPU's builder is waited for: under a software driver the view waits for the
    // warm-up, which comes after the programs.
    while (g->programs == P::Building) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (g->running == 0 && !g->threads.empty()) endThreads();
    if (g->programs == P::NoContext) {
        logInfo("render", "no second GL context to build the programs in; built here");
        g->programs = buildPrograms() ? P::Ready : P::Failed;
        if (g->programs == P::Failed)
            logError("render", "the 3D programs do not build (see above): no 3D view is drawn");
    }
    return g->programs == P::Ready;
}

}  // namespace

void Renderer::shutdown() {
    if (!g) return;
    g->stopBuilder = true;
    endThreads();
    UiRenderer::shutdown();
    ParticleRenderer::shutdown();
    g->scene.release();
    g->resolve.release();
    g->final.release();
    if (g->shadowFbo) glDeleteFramebuffers(1, &g->shadowFbo);
    if (g->shadowTex) glDeleteTextures(1, &g->shadowTex);
    if (g->emptyVao) glDeleteVertexArrays(1, &g->emptyVao);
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
bool Renderer::anisotropyAllowed() {
    return g && g->anisotropy;
}
const RenderStats& Renderer::stats() {
    static RenderStats none;
    return g ? g->stats : none;
}

void Renderer::drawFrame(int w, int h) {
    if (!ready() || w <= 0 || h <= 0) return;
    g->stats = RenderStats{};
    gpuCollect();
    QualityLevel q = RenderSettings::quality();
    // A software rasteriser pays for every sample on the CPU: no MSAA there (it halves the
    // frame rate under llvmpipe), the way anisotropic filtering stays off.
    int samples = g->llvmpipe ? 0 : std::min(q.antiAliasing, g->maxSamples);
    int sw = std::max(1, static_cast<int>(std::lround(w * q.resolutionScale)));
    int sh = std::max(1, static_cast<int>(std::lround(h * q.resolutionScale)));
    bool scaled = sw != w || sh != h;
    if (!makeFbo(g->final, w, h, 0, true, true)) return;
    // A scaled view is drawn into a texture, laid over the window by a draw of its own.
    if (samples > 0 || scaled) {
        if (!makeFbo(g->scene, sw, sh, samples, true, samples == 0)) return;
    } else {
        g->scene.release();
    }
    if (samples > 0 && scaled) {
        if (!makeFbo(g->resolve, sw, sh, 0, false, true)) return;
    } else {
        g->resolve.release();
    }

    draw3D(w, h);

    // Resolve the 3D view into the final buffer (at window size).
    if (g->scene.fbo && g->deferred3D) {
        glBindFramebuffer(GL_FRAMEBUFFER, g->final.fbo);
        glViewport(0, 0, w, h);
        glClear(GL_COLOR_BUFFER_BIT);  // the view's background colour, still set
    } else if (g->scene.fbo) {
        const Fbo* src = &g->scene;
        if (samples > 0) {
            const Fbo& to = scaled ? g->resolve : g->final;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, g->scene.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            src = &g->resolve;
        }
        if (scaled) {
            glBindFramebuffer(GL_FRAMEBUFFER, g->final.fbo);
            glViewport(0, 0, w, h);
            copyState();
            g->copy.use();
            g->copy.set("uTex", 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, src->color);
            glBindVertexArray(g->emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++g->stats.drawCalls;
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, g->final.fbo);
    glViewport(0, 0, w, h);
    // The kept layer's states are among what the warm-up compiles.
    if (g->warming) UiRenderer::drawStraightOnce();
    gpuBegin(kPassUi);
    g->stats.uiElements = UiRenderer::draw(w, h);
    gpuEnd();
    g->timerFrame = (g->timerFrame + 1) % State::kTimerFrames;
    g->haveFrame = true;
    FrameStats::setCounters(
        {g->stats.drawCalls, g->stats.triangles, g->stats.stateChanges, g->stats.culled});
}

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
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(h - 1 - y) * row],
                    row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
    return true;
}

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
    t.glGeneration = GpuResources::generation();
    return id;
}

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
        setMeshVertexLayout();
        m.uploaded = true;
    }
}

}  // namespace engine
