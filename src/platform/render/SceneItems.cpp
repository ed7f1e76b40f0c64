#include "platform/render/SceneItems.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RendererState.h"
#include "platform/render/SceneShaders.h"

namespace engine::rendering {
namespace {

bool mergeable(const MeshRenderer& r) {
    return !r.material->isTransparent() && !r.material->isSky() && r.mesh->triangleCount() > 2;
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

}  // namespace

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
}  // namespace engine::rendering
