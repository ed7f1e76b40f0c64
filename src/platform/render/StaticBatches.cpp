/*
 * Bakes the triangles of static renderers into world space and gathers them into parts, one for
 * each combination of material, shadow flags and ground cell. build() fills each part separately
 * in a Building, which reuses identical vertices, then appends the parts one after another to the
 * shared arrays, so that each batch is one contiguous index range. clear() empties the results but
 * leaves the build number, which comes from a counter shared by all instances.
 */
#include "platform/render/StaticBatches.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

// Build numbers are unique across instances, so a renderer's bakedBuild never matches a build
// it was not part of.
uint64_t g_lastBuild = 0;

// Materials compare by address, so two materials with equal contents still make separate batches.
struct Key {
    const Material* material;
    bool cast, receive;
    glm::ivec2 cell;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.material);
        // Negative cells wrap to large unsigned values here, which is well defined; keys that
        // collide are told apart by operator==.
        h ^= (static_cast<size_t>(k.cell.x) * 73856093u) ^
             (static_cast<size_t>(k.cell.y) * 19349663u);
        return h ^ (k.cast ? 0x9e37u : 0) ^ (k.receive ? 0x7f4au : 0);
    }
};

// Vertices are shared where position, normal and UV are the same bits (a quad's two triangles).
struct VertexHash {
    size_t operator()(const MeshVertex& v) const {
        uint32_t w[8];
        std::memcpy(w, &v, sizeof w);
        size_t h = 1469598103934665603ull;
        for (uint32_t x : w) h = (h ^ x) * 1099511628211ull;
        return h;
    }
};
// Bitwise like the hash, so the two always agree: 0.0 and -0.0 stay separate vertices.
struct VertexEq {
    bool operator()(const MeshVertex& a, const MeshVertex& b) const {
        return std::memcmp(&a, &b, sizeof(MeshVertex)) == 0;
    }
};
static_assert(sizeof(MeshVertex) == 8 * sizeof(float));

// One part while it is being filled; its indices count from its own first vertex until build()
// rebases them.
struct Building {
    StaticBatch batch;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::unordered_map<MeshVertex, uint32_t, VertexHash, VertexEq> shared;
    bool empty = true;

    void add(const MeshVertex& v) {
        // The index offered is the one the vertex gets if it is new; a repeat returns the earlier
        // one. A quad of two triangles with matching corners ends as 4 vertices and 6 indices.
        auto [it, fresh] = shared.try_emplace(v, static_cast<uint32_t>(vertices.size()));
        if (fresh) vertices.push_back(v);
        indices.push_back(it->second);
        // The first vertex seeds the box; growing it from the zero default would always take in
        // the world origin.
        if (empty) {
            batch.boundsMin = batch.boundsMax = v.position;
            empty = false;
        }
        batch.boundsMin = glm::min(batch.boundsMin, v.position);
        batch.boundsMax = glm::max(batch.boundsMax, v.position);
    }
};

}  // namespace

void StaticBatches::clear() {
    built_.clear();
    pinnedMeshes_.clear();
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

void StaticBatches::build(const std::vector<StaticEntry>& entries) {
    clear();
    build_ = ++g_lastBuild;
    built_ = entries;
    std::vector<Building> parts;
    std::unordered_map<Key, size_t, KeyHash> partOf;  // first-seen order keeps draws repeatable
    for (const StaticEntry& e : entries) {
        MeshRenderer& r = *e.renderer;
        pinnedMeshes_.push_back(r.mesh);
        r.bakedModel = e.model;
        r.bakedBuild = build_;
        // The inverse transpose keeps normals perpendicular to their surface when the model scales
        // unevenly.
        glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(e.model)));
        const auto& src = r.mesh->vertices();
        // One or two vertices left over at the end are ignored: 7 vertices give two triangles.
        for (size_t t = 0; t + 2 < src.size(); t += 3) {
            MeshVertex v[3];
            for (int k = 0; k < 3; ++k) {
                const MeshVertex& s = src[t + k];
                v[k].position = glm::vec3(e.model * glm::vec4(s.position, 1.0f));
                glm::vec3 n = normalMat * s.normal;
                float len = glm::length(n);
                // A zero normal stays as it is, since dividing by its length would give NaN.
                v[k].normal = len > 0 ? n / len : n;
                v[k].uv = s.uv;
            }
            // A triangle belongs to the cell under its centre.
            glm::vec3 c = (v[0].position + v[1].position + v[2].position) / 3.0f;
            // floor, not a plain cast, so that x = -1 falls in cell -1 instead of sharing cell 0
            // with x = 1.
            glm::ivec2 cell(static_cast<int>(std::floor(c.x / kCellSize)),
                            static_cast<int>(std::floor(c.z / kCellSize)));
            Key key{e.material, e.castShadows, e.receiveShadows, cell};
            auto [it, fresh] = partOf.try_emplace(key, parts.size());
            if (fresh) {
                // This may move the parts in memory, which is why partOf holds positions and not
                // pointers.
                parts.emplace_back();
                StaticBatch& b = parts.back().batch;
                b.material = r.material;
                b.castShadows = e.castShadows;
                b.receiveShadows = e.receiveShadows;
                b.cell = cell;
            }
            for (const MeshVertex& x : v) parts[it->second].add(x);
        }
    }
    for (Building& p : parts) {
        // Taken before this part's vertices go in: after a first part of 4 vertices, local index 0
        // of the second becomes 4.
        auto base = static_cast<uint32_t>(vertices_.size());
        p.batch.firstIndex = static_cast<uint32_t>(indices_.size());
        p.batch.indexCount = static_cast<uint32_t>(p.indices.size());
        vertices_.insert(vertices_.end(), p.vertices.begin(), p.vertices.end());
        for (uint32_t i : p.indices) indices_.push_back(base + i);
        batches_.push_back(std::move(p.batch));
    }
}

}  // namespace engine
