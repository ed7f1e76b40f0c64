#include "platform/render/TyreMarks.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

std::vector<TyreMarkStrip*>& registry() {
    static std::vector<TyreMarkStrip*> r = [] {
        std::vector<TyreMarkStrip*> v;
        v.reserve(64);
        return v;
    }();
    return r;
}

// Marks sit this far above the ground they were laid on; the polygon offset does the rest.
constexpr float kLift = 0.015f;

// Counts every change to any strip's points, so the renderer uploads only after one.
uint64_t gChanges = 0;

}  // namespace

TyreMarkStrip::TyreMarkStrip(int budget, float fadeSeconds, float spacing)
    : budget_(std::max(1, budget)),
      fade_(std::max(0.01f, fadeSeconds)),
      spacing_(std::max(0.0f, spacing)),
      points_(static_cast<size_t>(budget_ + 1)) {
    registry().push_back(this);
}

TyreMarkStrip::~TyreMarkStrip() {
    ++gChanges;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<TyreMarkStrip*>& TyreMarkStrip::all() {
    return registry();
}

void TyreMarkStrip::clear() {
    ++gChanges;
    first_ = count_ = 0;
    open_ = false;
}

void TyreMarkStrip::push(const Point& p) {
    if (count_ == static_cast<int>(points_.size())) {
        first_ = (first_ + 1) % static_cast<int>(points_.size());
        --count_;
    }
    at(count_++) = p;
}

void TyreMarkStrip::extend(const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& along,
                           float width, float strength, double now) {
    glm::vec3 side = glm::cross(along, normal);
    float len = glm::length(side);
    side = len > 1e-5f ? side * (0.5f * width / len) : glm::vec3(0.5f * width, 0, 0);
    ++gChanges;
    glm::vec3 c = centre + normal * kLift;
    Point p{c - side, c + side, now, std::clamp(strength, 0.0f, 1.0f), open_};
    if (open_ && count_ >= 2 && at(count_ - 1).joined) {
        const Point& prev = at(count_ - 2);
        if (glm::distance(0.5f * (prev.left + prev.right), c) < spacing_) {
            at(count_ - 1) = p;  // the head moves on
            return;
        }
    }
    push(p);
    open_ = true;
}

float TyreMarkStrip::alphaAt(const Point& p, double now) const {
    float age = static_cast<float>(now - p.born);
    return p.strength * std::clamp(1.0f - age / fade_, 0.0f, 1.0f);
}

int TyreMarkStrip::segmentCount(double now) const {
    int n = 0;
    forEachSegment(now, [&](const Point&, const Point&, float, float) { ++n; });
    return n;
}

// --- drawing ---------------------------------------------------------------------------------

namespace {

// The fade runs in the shader from each point's birth, so the buffer changes only when a mark
// grows (or a strip goes), not every frame while marks fade.
const char* kVs = R"(
layout(location = 0) in vec4 aPosBorn;
layout(location = 1) in vec2 aStrengthFade;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec2 uFog;
uniform float uNow;
out float vAlpha;
void main() {
    float age = uNow - aPosBorn.w;
    float a = aStrengthFade.x * clamp(1.0 - age / aStrengthFade.y, 0.0, 1.0);
    // Into the fog the marks fade rather than stand out dark against the haze.
    float d = distance(aPosBorn.xyz, uCamPos);
    float f = uFog.y > uFog.x ? clamp((uFog.y - d) / (uFog.y - uFog.x), 0.0, 1.0) : 1.0;
    vAlpha = a * f;
    gl_Position = uViewProj * vec4(aPosBorn.xyz, 1.0);
}
)";

const char* kFs = R"(
in float vAlpha;
out vec4 fragColor;
void main() {
    if (vAlpha <= 0.003) discard;
    fragColor = vec4(0.035, 0.035, 0.04, vAlpha * 0.78);
}
)";

struct Vertex {
    glm::vec4 posBorn;  // born: game seconds after `epoch`
    glm::vec2 strengthFade;
};

// A rebuild also drops the faded segments; with no change it comes this often at most.
constexpr double kRebuildEvery = 1.0;

struct State {
    GlShader shader;
    unsigned vao = 0, vbo = 0;
    size_t capacity = 0;  // vertices the buffer holds
    int generation = -1;
    bool ok = false;
    std::vector<Vertex> verts;
    uint64_t builtAt = ~0ull;  // gChanges when the buffer was filled
    double builtTime = -1e9;
    double epoch = 0;     // game time the births count from (floats keep their precision)
    double lastFade = 0;  // game time the newest point in the buffer has faded out by
    size_t count = 0;     // vertices in the buffer
};
State* s = nullptr;

bool ensure() {
    if (s && s->generation == GpuResources::generation()) return s->ok;
    delete s;
    s = new State();
    s->generation = GpuResources::generation();
    s->ok = s->shader.build("tyremarks", kVs, kFs);
    if (!s->ok) return false;
    glGenVertexArrays(1, &s->vao);
    glGenBuffers(1, &s->vbo);
    glBindVertexArray(s->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, strengthFade)));
    glBindVertexArray(0);
    s->verts.reserve(6 * 1024);
    return true;
}

// Fills the buffer with every segment still to be seen at `now`.
void rebuild(double now) {
    s->verts.clear();
    s->epoch = now;
    s->lastFade = now;
    for (const TyreMarkStrip* st : TyreMarkStrip::all()) {
        float fade = st->fadeSeconds();
        st->forEachSegment(
            now, [&](const TyreMarkStrip::Point& a, const TyreMarkStrip::Point& b, float, float) {
                auto v = [&](glm::vec3 p, const TyreMarkStrip::Point& at) {
                    return Vertex{glm::vec4(p, static_cast<float>(at.born - s->epoch)),
                                  glm::vec2(at.strength, fade)};
                };
                Vertex al = v(a.left, a), ar = v(a.right, a), bl = v(b.left, b), br = v(b.right, b);
                s->verts.insert(s->verts.end(), {al, ar, br, al, br, bl});
                s->lastFade = std::max(s->lastFade, std::max(a.born, b.born) + fade);
            });
    }
    s->count = s->verts.size();
    s->builtAt = gChanges;
    s->builtTime = now;
    if (s->verts.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    size_t bytes = s->verts.size() * sizeof(Vertex);
    if (s->verts.size() > s->capacity) s->capacity = s->verts.capacity();
    // A fresh store each time: the driver need not wait for last frame's draw to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s->capacity * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s->verts.data());
}

}  // namespace

int TyreMarkRenderer::draw(const glm::mat4& viewProj, double now) {
    if (TyreMarkStrip::all().empty() && (!s || s->count == 0)) return 0;
    if (!ensure()) return 0;
    bool changed = s->builtAt != gChanges;
    if (changed || (s->count > 0 && now - s->builtTime > kRebuildEvery) || now < s->builtTime)
        rebuild(now);
    if (s->count == 0 || now >= s->lastFade) return 0;
    glBindVertexArray(s->vao);
    s->shader.use();
    s->shader.set("uViewProj", viewProj);
    s->shader.set("uNow", static_cast<float>(now - s->epoch));
    glm::vec3 camPos(0.0f);
    glm::vec2 fog(0.0f);
    if (Camera* cam = Camera::main()) {
        camPos = cam->transform().position();
        if (RenderSettings::fog)
            fog = glm::vec2(cam->farClipPlane * RenderSettings::fogStartFraction,
                            cam->farClipPlane * RenderSettings::fogEndFraction);
    }
    s->shader.set("uCamPos", camPos);
    s->shader.set("uFog", fog);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s->count));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return 1;
}

void TyreMarkRenderer::shutdown() {
    if (!s) return;
    if (GpuResources::contextAlive()) {
        if (s->vbo) glDeleteBuffers(1, &s->vbo);
        if (s->vao) glDeleteVertexArrays(1, &s->vao);
    }
    delete s;
    s = nullptr;
}

}  // namespace engine
