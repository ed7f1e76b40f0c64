#pragma once
// Scenery merged for drawing. The renderers marked static are baked into world space and grouped
// by material, shadow flags and a square cell of the ground plan, so a level's few hundred pieces
// become a few dozen ranges of one indexed vertex buffer, uploaded once. Cells keep the frustum
// test (and the near-to-far order) working: a road of a kilometre is cut into pieces the camera
// can leave out. The set is rebuilt only when the static renderers change.
//
// CPU side only; the renderer owns the GL buffers made from vertices() and indices().
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

class Material;
class MeshRenderer;

// One static renderer as seen this frame.
struct StaticEntry {
    MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    size_t vertexCount = 0;  // an edited mesh counts as a change
    bool castShadows = true;
    bool receiveShadows = true;
    glm::mat4 model{1.0f};
    bool operator==(const StaticEntry&) const = default;
};

struct StaticBatch {
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    glm::ivec2 cell{0};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    glm::vec3 center() const { return (boundsMin + boundsMax) * 0.5f; }
    float radius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
};

class StaticBatches {
  public:
    // Big enough that a level draws as about as many ranges as it has materials nearby, small
    // enough that the cells out of view (and out of the sun's box) are left out.
    static constexpr float kCellSize = 128.0f;

    // True when `entries` are not the ones of the last build (in order).
    bool changed(const std::vector<StaticEntry>& entries) const { return entries != built_; }
    // Merges the entries (their renderers must be alive: meshes and materials are pinned here).
    // Each renderer's bakedModel and bakedBuild are set.
    void build(const std::vector<StaticEntry>& entries);
    void clear();

    // Bumped by every build; 0 before the first.
    uint64_t buildNumber() const { return build_; }
    const std::vector<StaticBatch>& batches() const { return batches_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t entryCount() const { return built_.size(); }

  private:
    std::vector<StaticEntry> built_;
    std::vector<std::shared_ptr<const Mesh>> pinnedMeshes_;
    std::vector<StaticBatch> batches_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t build_ = 0;
};

}  // namespace engine
