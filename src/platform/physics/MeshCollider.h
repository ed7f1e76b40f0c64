#pragma once
// A static triangle mesh (tracks, arenas): vertices in the object's axes, scaled by its world
// scale, three indices per triangle. It collides as static geometry, or on a kinematic body; on
// a dynamic body it is refused with a log (Bullet cannot move concave meshes). A mesh of more
// than kMaxTrianglesPerPart triangles collides as several parts, since Bullet's compressed tree
// over one mesh cannot index many more (it fails with a crash, not an error).
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

class MeshCollider : public Collider {
    RAVELOCK_COMPONENT(MeshCollider)
  public:
    static constexpr int kMaxTrianglesPerPart = 1 << 18;

    MeshCollider();
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    ~MeshCollider() override;

    // Bad data (index out of range, count not a multiple of 3) is refused with a log line naming
    // the object; the mesh stays as it was.
    bool setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    // How many parts the built shape has (0 before it is built or when the mesh is empty).
    int partCount() const { return static_cast<int>(parts_.size()); }
    bool canBeDynamic() const override { return false; }

  protected:
    std::unique_ptr<btCollisionShape> buildShape(const glm::vec3& worldScale) override;

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    // Bullet reads the scaled copy in place for as long as the shape lives.
    std::vector<float> scaled_;
    std::vector<int> bulletIndices_;
    struct Part {
        std::unique_ptr<btTriangleIndexVertexArray> data;
        std::unique_ptr<btCollisionShape> shape;
        // Edge data that stops bodies from catching on the seams between triangles.
        std::unique_ptr<btTriangleInfoMap> edges;
        Part();
        Part(Part&&) noexcept;
        Part& operator=(Part&&) noexcept;
        ~Part();
    };
    // Every part's shape, its triangles and its edge data; with more than one, the shape given
    // to the body is a compound over them.
    std::vector<Part> parts_;
};

}  // namespace engine
