#include "platform/render/ScenePasses.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/PassStates.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererState.h"
#include "platform/render/SceneItems.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/Sky.h"
#include "platform/render/Texture.h"
#include "platform/render/TyreMarks.h"

namespace engine::rendering {
namespace {

// Where the frame is seen from.
struct FrameView {
    Camera* cam = nullptr;
    glm::mat4 view{1.0f}, proj{1.0f}, vp{1.0f};
    glm::vec3 camPos{0.0f};
};

// How the frame is lit: the sun, the ambient light and the fog.
struct FrameLight {
    glm::vec3 toSun{0.0f}, sunColor{0.0f};
    float shadowStrength = 0.6f;
    bool lightShadows = true;  // the light casts shadows at all
    glm::vec3 ambSky{0.0f}, ambGround{0.0f}, fogColor{0.0f};
};

// The sun's shadow map as the passes read it.
struct FrameShadow {
    bool on = false;    // a map was drawn this frame
    bool soft = false;  // receivers take four taps
    glm::mat4 lightVP{1.0f};
};

FrameView frameView(Camera& cam, int w, int h) {
    FrameView v;
    v.cam = &cam;
    float aspect = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    v.view = cam.viewMatrix();
    v.proj = cam.projectionMatrix(aspect);
    v.vp = v.proj * v.view;
    v.camPos = cam.transform().position();
    return v;
}

// The sun: the scene's light, else the sky's sun (kept high enough to light the scene).
FrameLight frameLight() {
    Material* sky = RenderSettings::skybox;
    const SkyLook* look = sky ? &Sky::lookOf(sky) : nullptr;
    float skyRot = sky ? glm::radians(sky->getFloat("_Rotation", 0)) : 0.0f;
    FrameLight f;
    if (Light* l = Light::main()) {
        f.toSun = -l->transform().forward();
        f.sunColor = l->color * l->intensity;
        f.shadowStrength = l->shadowStrength;
        f.lightShadows = l->shadows;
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
        f.toSun = glm::normalize(d);
        f.sunColor = look->sunLight;
    } else {
        f.toSun = -glm::normalize(RenderSettings::defaultSunDirection);
        f.sunColor = {1.0f, 0.96f, 0.88f};
    }
    f.ambSky = look ? look->ambientSky : RenderSettings::ambientSky;
    f.ambGround = look ? look->ambientGround : RenderSettings::ambientGround;
    f.fogColor = look ? look->horizon : RenderSettings::fogColor;
    return f;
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

// The sun's depth from what casts shadows, into a map fitted round the part of the view within
// the shadow distance. Off when the light casts none or the map cannot be made.
FrameShadow shadowPass(const FrameView& v, const FrameLight& light,
                       const std::vector<Item>& items) {
    FrameShadow shadow;
    QualityLevel q = RenderSettings::quality();
    // A software rasteriser pays for the depth pass and for every shadow lookup on the CPU,
    // and a map four times the size costs it more than its sharper edges are worth.
    int shadowRes = g->llvmpipe && RenderSettings::softwareShadowResolution > 0
                        ? std::min(q.shadowResolution, RenderSettings::softwareShadowResolution)
                        : q.shadowResolution;
    shadow.on = light.lightShadows && shadowRes > 0 && makeShadowMap(shadowRes);
    // Four taps a pixel soften the edges; a software rasteriser pays for each on the CPU (a
    // quarter of the frame under llvmpipe) and gets the one filtered tap, like the small levels.
    shadow.soft = q.softShadows && !g->llvmpipe;
    if (!shadow.on) return shadow;
    // The height range the scene's solid things take up.
    float yMin = 1e30f, yMax = -1e30f;
    for (const Item& it : items) {
        if (!it.batch && (it.r->material->isSky() || it.r->material->isTransparent())) continue;
        glm::vec2 y = heightRangeOf(it);
        yMin = std::min(yMin, y.x);
        yMax = std::max(yMax, y.y);
    }
    if (yMin > yMax) yMin = yMax = v.camPos.y;
    const Camera& cam = *v.cam;
    ShadowFit fit = fitShadow(glm::inverse(v.vp), cam.nearClipPlane, cam.farClipPlane,
                              std::min(q.shadowDistance, cam.farClipPlane), yMin, yMax, light.toSun,
                              g->shadowRes);
    shadow.lightVP = fit.lightViewProj;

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
        if (!visible(shadow.lightVP, c, rad)) continue;
        g->depth.set("uLightMVP", shadow.lightVP * it.model);
        drawGeometry(it);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    gpuEnd();
    return shadow;
}

// Draws meshes with the mesh programs: each variant's program gets this frame's values the first
// time it is used in the frame.
class MeshDrawer {
  public:
    MeshDrawer(const FrameView& v, const FrameLight& light, const FrameShadow& shadow)
        : v_(v), light_(light), shadow_(shadow) {
        ++g->frameNumber;
        fog_ = glm::vec2(v.cam->farClipPlane * RenderSettings::fogStartFraction,
                         v.cam->farClipPlane * RenderSettings::fogEndFraction);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow.on ? g->shadowTex : 0);
        glActiveTexture(GL_TEXTURE0);
    }

    void draw(Item& it) {
        const Material& m = it.material();
        int v = m.mainTexture ? kTextured : 0;
        if (m.isUnlit()) v |= kUnlit;
        // Every lookup outside the shadow box answers "lit", so a receiver wholly outside it
        // is drawn the same by the variant without the lookup, for less.
        else if (it.receiveShadows() && it.inShadowBox)
            v |= shadow_.soft ? kShadowed | kSoftShadow : kShadowed;
        else if (it.receiveShadows() && shadow_.on)
            ++g->stats.sparedShadowLookups;
        GlShader& sh = use(v);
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
    }

  private:
    GlShader& use(int v) {
        GlShader& sh = g->mesh[v];
        if (g->meshInUse != v) {
            sh.use();
            g->meshInUse = v;
            ++g->stats.stateChanges;
        }
        if (g->meshFrame[v] != g->frameNumber) {
            g->meshFrame[v] = g->frameNumber;
            sh.set("uViewProj", v_.vp);
            sh.set("uLightVP", shadow_.lightVP);
            sh.set("uSunDir", light_.toSun);
            sh.set("uSunColor", light_.sunColor);
            sh.set("uAmbSky", light_.ambSky);
            sh.set("uAmbGround", light_.ambGround);
            sh.set("uCamPos", v_.camPos);
            sh.set("uFogColor", light_.fogColor);
            sh.set("uFog", fog_);
            sh.set("uFogOn", RenderSettings::fog ? 1 : 0);
            sh.set("uShadowStrength", light_.shadowStrength);
            sh.set("uShadowTexel", glm::vec2(shadow_.on ? 1.0f / g->shadowRes : 0.0f));
            sh.set("uTex", 0);
            sh.set("uShadow", 1);
        }
        return sh;
    }

    const FrameView& v_;
    const FrameLight& light_;
    const FrameShadow& shadow_;
    glm::vec2 fog_{0.0f};
};

// What the view shows, culled, split into opaque (near to far, floors last: what the depth test
// rejects costs no shading, and a software rasteriser pays for every shaded pixel) and
// see-through (far to near). The sky's own meshes are left to the sky pass.
void sortForView(std::vector<Item>& items, const FrameView& v, const FrameShadow& shadow,
                 std::vector<Item*>& opaque, std::vector<Item*>& transparent) {
    for (auto& it : items) {
        if (!it.batch && it.r->material->isSky()) continue;
        float rad;
        glm::vec3 c = sphereOf(it, rad);
        if (RenderSettings::frustumCulling && !visible(v.vp, c, rad)) {
            ++g->stats.culled;
            continue;
        }
        it.distance = glm::length(c - v.camPos);
        it.inShadowBox =
            shadow.on && (!RenderSettings::sparedShadowLookups || visible(shadow.lightVP, c, rad));
        (it.material().isTransparent() ? transparent : opaque).push_back(&it);
    }
    std::sort(transparent.begin(), transparent.end(),
              [](Item* a, Item* b) { return a->distance > b->distance; });
    std::stable_sort(opaque.begin(), opaque.end(), [](Item* a, Item* b) {
        if (a->floor() != b->floor()) return b->floor();
        return a->distance < b->distance;
    });
}

void opaquePass(MeshDrawer& drawer, const std::vector<Item*>& opaque) {
    opaqueState();
    for (Item* it : opaque) {
        // Single planes are seen from both sides.
        if (it->floor()) glDisable(GL_CULL_FACE);
        drawer.draw(*it);
        glEnable(GL_CULL_FACE);
    }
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

// The sky after the opaque meshes, so only the pixels it shows get shaded.
void skyPass(const FrameView& v) {
    Material* sky = RenderSettings::skybox;
    if (!sky || !sky->isSky()) return;
    gpuBegin(kPassSky);
    drawSky(v.view, v.proj, sky);
    gpuEnd();
    g->meshInUse = -1;
    ++g->stats.stateChanges;
}

void transparentPass(MeshDrawer& drawer, const std::vector<Item*>& transparent,
                     const FrameView& v) {
    gpuBegin(kPassTransparent);
    // Tyre marks lie on the road under everything see-through; their program is not a mesh one.
    if (int marks = TyreMarkRenderer::draw(v.vp, Time::time())) {
        g->stats.drawCalls += marks;
        g->meshInUse = -1;
    }
    transparentState();
    for (Item* it : transparent) drawer.draw(*it);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    ParticleRenderer::draw(v.vp, v.view);
    g->meshInUse = -1;
    gpuEnd();
}

}  // namespace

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

    const FrameView v = frameView(*cam, w, h);
    const FrameLight light = frameLight();
    std::vector<Item> items;
    collect(items);
    const FrameShadow shadow = shadowPass(v, light, items);

    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.w, target.h);
    gpuBegin(kPassOpaque);
    MeshDrawer drawer(v, light, shadow);
    std::vector<Item*> opaque, transparent;
    sortForView(items, v, shadow, opaque, transparent);
    opaquePass(drawer, opaque);
    gpuEnd();
    skyPass(v);
    transparentPass(drawer, transparent, v);
}

}  // namespace engine::rendering
