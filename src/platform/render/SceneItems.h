#pragma once
// Inside the renderer: what the 3D view draws this frame, gathered from the loaded scenes (the
// merged scenery as ranges of its buffers), and the bounds the passes cull and fit with.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatches.h"

namespace engine::rendering {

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

// Renderers drawn one by one go to `out`, then the merged scenery's ranges (its buffers brought
// up to date first).
void collect(std::vector<Item>& out);
// Bounding sphere against the six planes of a view-projection.
bool visible(const glm::mat4& vp, glm::vec3 c, float r);
// An item's bounding sphere in the world.
glm::vec3 sphereOf(const Item& it, float& radius);
// The lowest and highest world height of an item's bounding box.
glm::vec2 heightRangeOf(const Item& it);

}  // namespace engine::rendering
