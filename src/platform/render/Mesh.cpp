/*
 * Builds triangle lists on the CPU, from unit shapes or from given positions, and releases their
 * GPU buffers at the end. All geometry goes through addTriangle(), which derives the normal, grows
 * the bounds and marks the mesh for upload, so these stay in step with the vertices. Corner order
 * matters throughout: counter-clockwise seen from outside gives an outward normal.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

#include "platform/render/GpuResources.h"

namespace engine {

Mesh::~Mesh() {
    // Buffers from an earlier context are left alone, because the same numbers may name other
    // objects in the current one.
    if ((vao || vbo) && glGeneration == GpuResources::generation())
        GpuResources::releaseMesh(vao, vbo);
}

void Mesh::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, glm::vec2 ua,
                       glm::vec2 ub, glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A triangle without area has no direction to normalise; dividing by its zero length would put
    // NaN in the normal, so it gets +Y.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    // The first point seeds the bounds. Growing from the initial zeros would stretch the box to
    // the origin, even for a mesh lying wholly between x = 5 and x = 6.
    if (vertices_.empty()) min_ = max_ = a;
    for (auto* p : {&a, &b, &c}) {
        min_ = glm::min(min_, *p);
        max_ = glm::max(max_, *p);
    }
    vertices_.push_back({a, n, ua});
    vertices_.push_back({b, n, ub});
    vertices_.push_back({c, n, uc});
    uploaded = false;
}

// Corners run around the edge and the split follows a-c, so both halves keep the same winding.
// Each half computes its own normal, so the four points should lie in one plane to shade as one
// face.
void Mesh::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    addTriangle(a, b, c, {0, 0}, {1, 0}, {1, 1});
    addTriangle(a, c, d, {0, 0}, {1, 1}, {0, 1});
}

namespace {

void buildBox(Mesh& m) {
    const float h = 0.5f;
    // Indices 0-3 are the -Z corners and 4-7 the +Z corners in the same order, so p[i + 4] lies
    // straight across from p[i].
    glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                      {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    m.addQuad(p[4], p[5], p[6], p[7]);  // +Z
    m.addQuad(p[1], p[0], p[3], p[2]);  // -Z
    m.addQuad(p[5], p[1], p[2], p[6]);  // +X
    m.addQuad(p[0], p[4], p[7], p[3]);  // -X
    m.addQuad(p[7], p[6], p[2], p[3]);  // +Y
    m.addQuad(p[0], p[1], p[5], p[4]);  // -Y
}

void buildWedge(Mesh& m) {
    // Ramp: bottom face full, back face (-Z) full height, slope from the front bottom edge (+Z)
    // up to the back top edge.
    const float h = 0.5f;
    glm::vec3 fl{-h, -h, h}, fr{h, -h, h}, bl{-h, -h, -h}, br{h, -h, -h};
    glm::vec3 tl{-h, h, -h}, tr{h, h, -h};
    // The cross product of this face is (0, 1, 1), so its normal points up and forward at 45
    // degrees.
    m.addQuad(fl, fr, tr, tl);  // slope
    m.addQuad(br, bl, tl, tr);  // back
    m.addQuad(bl, br, fr, fl);  // bottom
    m.addTriangle(fr, br, tr);  // right side
    m.addTriangle(bl, fl, tl);  // left side
}

void buildCylinder(Mesh& m, int seg) {
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < seg; ++i) {
        float a0 = 2.0f * 3.14159265f * i / seg, a1 = 2.0f * 3.14159265f * (i + 1) / seg;
        // z is negated so that growing angles run counter-clockwise seen from above; with +sin the
        // sides and caps would face inwards.
        glm::vec3 p0{r * std::cos(a0), 0, -r * std::sin(a0)};
        glm::vec3 p1{r * std::cos(a1), 0, -r * std::sin(a1)};
        glm::vec3 b0 = p0 + glm::vec3(0, -h, 0), b1 = p1 + glm::vec3(0, -h, 0);
        glm::vec3 t0 = p0 + glm::vec3(0, h, 0), t1 = p1 + glm::vec3(0, h, 0);
        m.addQuad(b0, b1, t1, t0);
        m.addTriangle({0, h, 0}, t0, t1);
        m.addTriangle({0, -h, 0}, b1, b0);
    }
}

void buildSphere(Mesh& m, int seg) {
    // 12 segments give 6 rings; the minimum of 3 keeps at least one band of full quads between the
    // two caps.
    int rings = std::max(3, seg / 2);
    auto at = [&](int ring, int s) {
        float th = 3.14159265f * ring / rings;
        float ph = 2.0f * 3.14159265f * s / seg;
        return glm::vec3(0.5f * std::sin(th) * std::cos(ph), 0.5f * std::cos(th),
                         -0.5f * std::sin(th) * std::sin(ph));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < seg; ++s) {
            glm::vec3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // At the poles two corners of the quad coincide, so the triangle that would have no
            // area is left out. With 12 segments and 6 rings this makes 120 triangles instead of
            // 144.
            if (r != 0) m.addTriangle(a, b, d);
            if (r != rings - 1) m.addTriangle(b, c, d);
        }
}

void buildPlane(Mesh& m) {
    const float h = 0.5f;
    m.addQuad({-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h});
}

}  // namespace

// Makes a new mesh on every call, unlike primitive(). Fewer than 3 segments would enclose no
// volume, hence the minimum; box, wedge and plane ignore the count.
std::shared_ptr<Mesh> Mesh::build(Primitive p, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    switch (p) {
        case Primitive::Box:
            buildBox(*m);
            break;
        case Primitive::Wedge:
            buildWedge(*m);
            break;
        case Primitive::Cylinder:
            buildCylinder(*m, segments);
            break;
        case Primitive::Sphere:
            buildSphere(*m, segments);
            break;
        case Primitive::Plane:
            buildPlane(*m);
            break;
        case Primitive::CylinderX: {
            // The Y cylinder turned a quarter about Z: (x, y, z) → (-y, x, z) keeps the winding.
            Mesh y;
            buildCylinder(y, segments);
            const auto& v = y.vertices();
            auto turn = [](glm::vec3 q) { return glm::vec3(-q.y, q.x, q.z); };
            // Going through addTriangle() again recomputes normals and bounds for the turned
            // points.
            for (size_t i = 0; i + 2 < v.size(); i += 3)
                m->addTriangle(turn(v[i].position), turn(v[i + 1].position),
                               turn(v[i + 2].position));
            break;
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::primitive(Primitive p) {
    // Indexed by the enum value, so a new Primitive needs a larger array. The meshes are shared:
    // adding triangles to one changes every object that uses it.
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    auto& slot = cache[static_cast<size_t>(p)];
    if (!slot) slot = build(p, p == Primitive::Sphere ? 12 : 16);
    return slot;
}

std::shared_ptr<Mesh> Mesh::fromTriangles(const std::vector<glm::vec3>& positions,
                                          const std::vector<glm::vec2>& uvs) {
    auto m = std::make_shared<Mesh>();
    bool haveUv = uvs.size() == positions.size();
    // Written as i + 2 because size() - 2 would wrap around for an empty list. Seven positions
    // give two triangles.
    for (size_t i = 0; i + 2 < positions.size(); i += 3) {
        const auto& a = positions[i];
        const auto& b = positions[i + 1];
        const auto& c = positions[i + 2];
        if (haveUv)
            m->addTriangle(a, b, c, uvs[i], uvs[i + 1], uvs[i + 2]);
        else
            m->addTriangle(a, b, c, {a.x, a.z}, {b.x, b.z}, {c.x, c.z});
    }
    return m;
}

}  // namespace engine
