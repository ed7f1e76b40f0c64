#include "platform/render/CarWheelMesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/Mesh.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 12;

// Radii of the unit wheel (diameter 1): tread, sidewall shoulder, rim lip, rim barrel, hub.
constexpr float kTread = 0.5f, kShoulder = 0.44f, kLip = 0.31f, kBarrel = 0.27f, kHub = 0.085f;
constexpr float kFace = 0.5f, kWell = 0.38f;  // |x| of the sidewall and of the dark wheel well

glm::vec3 at(float x, float r, float angle) {
    return {x, r * std::cos(angle), r * std::sin(angle)};
}

// A quad whose front faces away from `inner` (a point inside the solid it bounds).
void quadOut(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inner) {
    glm::vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    glm::vec3 mid = (a + b + c + d) * 0.25f;
    if (glm::dot(n, mid - inner) < 0) {
        std::swap(b, d);
    }
    m.addQuad(a, b, c, d);
}

void triOut(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inner) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inner) < 0) std::swap(b, c);
    m.addTriangle(a, b, c);
}

// A box given by its centre and three half-axes, faces outwards.
void box(Mesh& m, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 w) {
    glm::vec3 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = c + ((i & 1) ? u : -u) + ((i & 2) ? v : -v) + ((i & 4) ? w : -w);
    const int f[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : f) quadOut(m, p[q[0]], p[q[1]], p[q[2]], p[q[3]], c);
}

CarWheelMeshes make(int spokes, float outward) {
    CarWheelMeshes w{std::make_shared<Mesh>(), std::make_shared<Mesh>()};
    Mesh& tyre = *w.tyre;
    Mesh& rim = *w.rim;
    // The tyre's outline from one side round the tread to the other, turned about the axle.
    const glm::vec2 profile[6] = {{kFace, kLip},    {kFace, kShoulder},  {0.42f, kTread},
                                  {-0.42f, kTread}, {-kFace, kShoulder}, {-kFace, kLip}};
    for (int s = 0; s < kSegments; ++s) {
        float a0 = 2 * kPi * s / kSegments, a1 = 2 * kPi * (s + 1) / kSegments;
        float am = (a0 + a1) * 0.5f;
        glm::vec3 inner = at(0, (kLip + kTread) * 0.5f, am);
        for (int k = 0; k + 1 < 6; ++k)
            quadOut(tyre, at(profile[k].x, profile[k].y, a0),
                    at(profile[k + 1].x, profile[k + 1].y, a0),
                    at(profile[k + 1].x, profile[k + 1].y, a1), at(profile[k].x, profile[k].y, a1),
                    inner);
        // The inner face: a plain dark disc in the sidewall.
        float back = -outward * kFace;
        triOut(tyre, at(back, 0, 0), at(back, kLip, a0), at(back, kLip, a1), at(0, 0, 0));
        for (float side : {outward}) {
            float face = side * kFace, well = side * kWell;
            // Rim lip: a metal ring just inside the sidewall, then the barrel down to the well.
            quadOut(rim, at(face, kBarrel, a0), at(face, kLip, a0), at(face, kLip, a1),
                    at(face, kBarrel, a1), at(0, (kBarrel + kLip) * 0.5f, am));
            quadOut(rim, at(face, kBarrel, a0), at(well, kBarrel, a0), at(well, kBarrel, a1),
                    at(face, kBarrel, a1), at((face + well) * 0.5f, kBarrel + 0.05f, am));
            // The dark well between the spokes.
            triOut(tyre, at(well, 0, 0), at(well, kBarrel, a0), at(well, kBarrel, a1), at(0, 0, 0));
            // Hub: a short prism on the well with a flat cap.
            glm::vec3 h0 = at(well, kHub, a0), h1 = at(well, kHub, a1);
            glm::vec3 c0 = at(side * 0.47f, kHub, a0), c1 = at(side * 0.47f, kHub, a1);
            quadOut(rim, h0, c0, c1, h1, at(side * 0.42f, 0, 0));
            triOut(rim, at(side * 0.47f, 0, 0), c0, c1, at(side * 0.42f, 0, 0));
        }
    }
    for (float side : {outward})
        for (int k = 0; k < spokes; ++k) {
            float a = 2 * kPi * k / spokes;
            glm::vec3 dir = at(0, 1, a), tan = at(0, 1, a + kPi * 0.5f);
            float r0 = kHub * 0.6f, r1 = kBarrel + 0.01f;
            glm::vec3 c = glm::vec3(side * 0.425f, 0, 0) + dir * ((r0 + r1) * 0.5f);
            box(rim, c, glm::vec3(0.035f, 0, 0), dir * ((r1 - r0) * 0.5f), tan * 0.032f);
        }
    return w;
}

}  // namespace

const CarWheelMeshes& CarWheelMesh::shared(int spokes, int outward) {
    static std::map<std::pair<int, int>, CarWheelMeshes> cache;
    spokes = std::clamp(spokes, 3, 10);
    outward = outward < 0 ? -1 : 1;
    auto key = std::make_pair(spokes, outward);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make(spokes, static_cast<float>(outward))).first;
    return it->second;
}

}  // namespace engine
