#include "platform/render/ShaderWarmUp.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/render/CopyShader.h"
#include "platform/render/GlShader.h"
#include "platform/render/Mesh.h"
#include "platform/render/PassStates.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererState.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/Sky.h"
#include "platform/render/Texture.h"
#include "platform/render/UiRenderer.h"

namespace engine::rendering {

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

namespace {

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
    if (!buildDepth(sh)) return;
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

}  // namespace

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

void threadEnded() {
    if (--g->running == 0) g->warming = false;
}

}  // namespace engine::rendering
