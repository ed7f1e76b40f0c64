#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    // No object yet to name in a log line: keep the data only when it is sound.
    bool ok = indices.size() % 3 == 0;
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

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const glm::vec3& scale) {
    if (indices_.empty()) {
        // An empty mesh collides with nothing; Bullet needs a shape all the same.
        return std::make_unique<btEmptyShape>();
    }
    scaled_.resize(vertices_.size() * 3);
    for (size_t i = 0; i < vertices_.size(); ++i) {
        glm::vec3 v = vertices_[i] * scale;
        scaled_[i * 3] = v.x;
        scaled_[i * 3 + 1] = v.y;
        scaled_[i * 3 + 2] = v.z;
    }
    bulletIndices_.assign(indices_.begin(), indices_.end());
    auto data = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), bulletIndices_.data(), 3 * sizeof(int),
        static_cast<int>(vertices_.size()), scaled_.data(), 3 * sizeof(float));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
    auto edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), edges.get());
    meshData_ = std::move(data);
    edgeInfo_ = std::move(edges);
    return shape;
}

}  // namespace engine
