/*
 * Turns a triangle list into static Bullet mesh shapes. The constructor and setMesh() check the
 * indices, and buildShape() scales the vertices, cuts the triangles into parts of limited size and
 * prepares each part's edge data. One part is returned as it is, several as a compound. The arrays
 * and parts stay in members because the shapes point into them.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    // No object yet to name in a log line: keep the data only when it is sound.
    bool ok = indices.size() % 3 == 0;
    // An index equal to the vertex count is already out of range: 4 vertices allow 0 to 3.
    for (uint32_t i : indices) ok = ok && i < vertices.size();
    if (ok) {
        vertices_ = std::move(vertices);
        indices_ = std::move(indices);
    } else {
        logWarn("physics",
                "mesh collider: {} indices over {} vertices are not whole triangles "
                "of that mesh; mesh left empty",
                indices.size(), vertices.size());
    }
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// Every check comes before the first assignment, so a refused mesh returns false and leaves the
// old one whole. An empty index list passes and gives a collider that touches nothing.
bool MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        logWarn("physics", "{}: mesh index count {} is not a multiple of 3; mesh unchanged",
                gameObject().name(), indices.size());
        return false;
    }
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            logWarn("physics", "{}: mesh index {} is beyond its {} vertices; mesh unchanged",
                    gameObject().name(), i, vertices.size());
            return false;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
    return true;
}

// Defaulted here, where the Bullet types that a Part owns are complete, as destroying them
// requires.
MeshCollider::Part::Part() = default;
MeshCollider::Part::Part(Part&&) noexcept = default;
MeshCollider::Part& MeshCollider::Part::operator=(Part&&) noexcept = default;
MeshCollider::Part::~Part() = default;

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const glm::vec3& scale) {
    if (indices_.empty()) {
        // An empty mesh collides with nothing; Bullet needs a shape all the same.
        parts_.clear();
        return std::make_unique<btEmptyShape>();
    }
    std::vector<float> scaled(vertices_.size() * 3);
    for (size_t i = 0; i < vertices_.size(); ++i) {
        // The scale goes into the vertices themselves, so a new world scale needs a new build.
        glm::vec3 v = vertices_[i] * scale;
        scaled[i * 3] = v.x;
        scaled[i * 3 + 1] = v.y;
        scaled[i * 3 + 2] = v.z;
    }
    // Bullet is given signed ints here, so the unsigned indices are copied; the copy must live as
    // long as the shapes.
    std::vector<int> indices(indices_.begin(), indices_.end());
    std::vector<Part> parts;
    const size_t triangles = indices.size() / 3;
    const size_t perPart = static_cast<size_t>(kMaxTrianglesPerPart);
    for (size_t first = 0; first < triangles; first += perPart) {
        // The last part takes what is left: two and a half times the limit makes two full parts
        // and a half one.
        const size_t count = std::min(perPart, triangles - first);
        Part part;
        // Each part reads its slice of the indices over all the vertices.
        part.data = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(count), indices.data() + 3 * first, 3 * sizeof(int),
            static_cast<int>(vertices_.size()), scaled.data(), 3 * sizeof(float));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(part.data.get(), true);
        part.edges = std::make_unique<btTriangleInfoMap>();
        // Records how neighbouring triangles meet, so that contacts on inner edges can be
        // smoothed. It works per part, so edges between two parts are not covered.
        btGenerateInternalEdgeInfo(shape.get(), part.edges.get());
        part.shape = std::move(shape);
        parts.push_back(std::move(part));
    }
    if (parts.size() > 1)
        logInfo("physics", "{}: {} triangles collide as {} parts", gameObject().name(), triangles,
                parts.size());
    std::unique_ptr<btCollisionShape> out;
    if (parts.size() == 1) {
        // One part: the body takes the mesh shape itself (the seam smoothing needs it so).
        out = std::move(parts.front().shape);
    } else {
        // The compound does not own its children; parts_ keeps them alive. All parts use the
        // mesh's own axes, hence the identity transform.
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        btTransform identity;
        identity.setIdentity();
        for (Part& part : parts) compound->addChildShape(identity, part.shape.get());
        out = std::move(compound);
    }
    // Bullet reads these in place for as long as the shapes live.
    scaled_ = std::move(scaled);
    // Moving a vector hands over its buffer, so the addresses given to Bullet above stay valid; a
    // copy here would leave them dangling.
    bulletIndices_ = std::move(indices);
    parts_ = std::move(parts);
    return out;
}

}  // namespace engine
