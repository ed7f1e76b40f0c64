/*
 * Turns live particles into camera-facing quads on the CPU and draws them in at most two calls,
 * alpha-blended first and additive second. draw() has ensure() prepare the shader and buffers,
 * append() fills one vertex list from the emitters, and that list is uploaded once for both calls.
 * The state belongs to one context generation and is rebuilt when the generation changes, so
 * draw() needs a current GL context once particles are alive.
 */
#include "platform/render/ParticleRenderer.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuResources.h"
#include "platform/render/ParticleEmitter.h"

namespace engine {
namespace {

const char* kVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A soft round puff: bright in the middle, fading to nothing at the rim.
const char* kFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float a = clamp(1.0 - d, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

struct Vertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

struct State {
    GlShader shader;
    unsigned vao = 0, vbo = 0;
    size_t capacity = 0;  // vertices the buffer holds
    int generation = -1;
    bool ok = false;
    std::vector<Vertex> verts;
};
State* s = nullptr;

bool ensure() {
    // A failed build is remembered as well: ok stays false for this generation, so the shader is
    // not compiled again every frame.
    if (s && s->generation == GpuResources::generation()) return s->ok;
    delete s;
    s = new State();
    s->generation = GpuResources::generation();
    s->ok = s->shader.build("particles", kVs, kFs);
    if (!s->ok) return false;
    glGenVertexArrays(1, &s->vao);
    glGenBuffers(1, &s->vbo);
    glBindVertexArray(s->vao);
    // The buffer must be bound before the attribute pointers are set, since each pointer call
    // records the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    s->verts.reserve(6 * 2048);
    return true;
}

void append(const ParticleEmitter& e, glm::vec3 right, glm::vec3 up) {
    const auto& st = e.settings;
    const ParticleEmitter::Particle* p = e.particles();
    for (int i = 0; i < e.aliveCount(); ++i) {
        // Runs from 0 to just under 1, as update() removes a particle once its age reaches its
        // life. Halfway through, sizes 0.4 to 1.2 give 0.8, so each corner lies 0.4 from the
        // centre along both axes.
        float t = p[i].age / p[i].life;
        float size = st.sizeStart + (st.sizeEnd - st.sizeStart) * t;
        glm::vec4 c = st.colorStart + (st.colorEnd - st.colorStart) * t;
        glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        glm::vec3 o = p[i].position;
        Vertex a{o - r - u, {0, 0}, c}, b{o + r - u, {1, 0}, c}, cc{o + r + u, {1, 1}, c},
            d{o - r + u, {0, 1}, c};
        s->verts.push_back(a);
        s->verts.push_back(b);
        s->verts.push_back(cc);
        s->verts.push_back(a);
        s->verts.push_back(cc);
        s->verts.push_back(d);
    }
}

}  // namespace

int ParticleRenderer::draw(const glm::mat4& viewProj, const glm::mat4& view) {
    // The count is checked first, so a frame without particles touches no GL and builds no shader.
    if (ParticleEmitter::totalAlive() == 0 || !ensure()) return 0;
    // The rows of the view's rotation are the camera's axes in world space; glm indexes by column
    // first, so one row is gathered across three columns.
    glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    s->verts.clear();
    size_t alphaEnd = 0;
    for (int pass = 0; pass < 2; ++pass) {
        auto blend = pass == 0 ? ParticleEmitter::Blend::Alpha : ParticleEmitter::Blend::Additive;
        for (const ParticleEmitter* e : ParticleEmitter::all())
            if (e->settings.blend == blend && e->isActiveAndEnabled()) append(*e, right, up);
        // Splits the list by blend mode: 10 alpha and 4 additive particles give alphaEnd 60 of 84
        // vertices, so the second draw starts at 60 and takes 24.
        if (pass == 0) alphaEnd = s->verts.size();
    }
    // Still possible here, because the alive count includes emitters that are inactive or
    // disabled.
    if (s->verts.empty()) return 0;
    glBindVertexArray(s->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    // Follows the vector's reserved capacity, not its size, so the store grows in the same steps
    // instead of with every extra particle.
    if (s->verts.size() > s->capacity) s->capacity = s->verts.capacity();
    // A fresh store each frame: writing into the one last frame's draw still reads would make
    // the driver wait for that draw to finish (a software rasteriser's threads lag behind).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s->capacity * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s->verts.size() * sizeof(Vertex)),
                    s->verts.data());
    s->shader.use();
    s->shader.set("uViewProj", viewProj);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: solid surfaces hide particles, while overlapping particles
    // still blend with one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (alphaEnd > 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(alphaEnd));
    }
    if (s->verts.size() > alphaEnd) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(alphaEnd),
                     static_cast<GLsizei>(s->verts.size() - alphaEnd));
    }
    // Blending and depth writes are put back here, but the depth test stays on and face culling
    // stays off after the return.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return static_cast<int>(s->verts.size() / 6);
}

void ParticleRenderer::shutdown() {
    if (!s) return;
    // Without a live context the GL names are already gone, so only the CPU side is freed. A later
    // draw() would build everything again.
    if (GpuResources::contextAlive()) {
        if (s->vbo) glDeleteBuffers(1, &s->vbo);
        if (s->vao) glDeleteVertexArrays(1, &s->vao);
    }
    delete s;
    s = nullptr;
}

}  // namespace engine
