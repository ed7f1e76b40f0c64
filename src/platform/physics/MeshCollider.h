#pragma once
// A static triangle mesh (tracks, arenas): vertices in the object's axes, scaled by its world
// scale, three indices per triangle. It collides as static geometry, or on a kinematic body; on
// a dynamic body it is refused with a log (Bullet cannot move concave meshes).
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

class MeshCollider : public Collider {
    RAVELOCK_COMPONENT(MeshCollider)
  public:
    MeshCollider();
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    ~MeshCollider() override;

    // Bad data (index out of range, count not a multiple of 3) is refused with a log line naming
    // the object; the mesh stays as it was.
    bool setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool canBeDynamic() const override { return false; }

  protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& worldScale) override;

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    // Bullet reads the scaled copy in place for as long as the shape lives.
    std::vector<float> scaled_;
    std::vector<int> bulletIndices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    // Edge data that stops bodies from catching on the seams between triangles.
    std::unique_ptr<btTriangleInfoMap> edgeInfo_;
};

}  // namespace engine
