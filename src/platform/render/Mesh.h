#pragma once
// A triangle mesh kept on the CPU (headless runs build meshes too) and uploaded to the GPU by the
// renderer on first draw. Triangles are stored unindexed with one normal per face, which gives
// the flat-shaded low-poly look and keeps edges crisp.
//
// Primitives are unit sized and centred on the origin, so an object's scale is its size in
// metres: box 1×1×1, wedge (a ramp rising towards -Z, full height at the back), cylinder along Y
// (diameter 1, height 1), sphere (diameter 1), plane 1×1 in XZ facing +Y, and a cylinder along X
// (length 1 along X, diameter 1: a wheel whose scale is (width, diameter, diameter)).
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

enum class Primitive { Box, Wedge, Cylinder, Sphere, Plane, CylinderX };

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

class Mesh {
  public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Shared unit primitives (one instance each per process).
    static std::shared_ptr<Mesh> primitive(Primitive p);
    static std::shared_ptr<Mesh> build(Primitive p, int segments = 16);
    // A mesh from game geometry: every three positions make one triangle, counter-clockwise seen
    // from the front. uvs, when given, run parallel to positions; otherwise the UVs come from the
    // world-aligned XZ plane (1 repeat per metre), which suits roads and floors. A count that is
    // not a multiple of three drops the incomplete triangle.
    static std::shared_ptr<Mesh> fromTriangles(const std::vector<glm::vec3>& positions,
                                               const std::vector<glm::vec2>& uvs = {});

    // Appends one triangle (flat normal computed from the winding).
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1});
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    int triangleCount() const { return static_cast<int>(vertices_.size() / 3); }
    glm::vec3 boundsMin() const { return min_; }
    glm::vec3 boundsMax() const { return max_; }

    // Renderer side: GPU buffers, created lazily; dirty after the vertices change.
    unsigned vao = 0, vbo = 0;
    bool uploaded = false;
    int glGeneration = -1;  // the context the buffers belong to

  private:
    std::vector<MeshVertex> vertices_;
    glm::vec3 min_{0.0f}, max_{0.0f};
};

}  // namespace engine
