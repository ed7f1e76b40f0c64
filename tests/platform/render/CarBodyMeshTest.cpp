#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "modes/common/CarCatalog.h"
#include "platform/render/CarBodyMesh.h"
#include "platform/render/CarWheelMesh.h"
#include "platform/render/Mesh.h"

using engine::CarBodyMesh;
using engine::CarBodyProfile;
using engine::CarWheelLayout;
using engine::Mesh;

namespace {

struct Fixture {
    const char* name;
    CarBodyProfile body;
    CarWheelLayout wheels;
};

// Small bodies of each kind the generator must handle: a saloon with a boot, a van with a long
// roof and a near-upright windscreen, a pickup with a cab and a bed, an open-wheeled kart.
std::vector<Fixture> fixtures() {
    std::vector<Fixture> out;
    CarBodyProfile sedan;
    sedan.outline = {{-2.2f, 0.3f},  {-2.2f, 0.72f}, {-2.0f, 0.86f}, {-0.95f, 0.99f},
                     {-0.3f, 1.42f}, {0.75f, 1.44f}, {1.5f, 1.03f},  {2.1f, 1.0f},
                     {2.2f, 0.92f},  {2.2f, 0.32f}};
    sedan.width = 1.8f;
    sedan.belt = 0.98f;
    sedan.archClearance = 0.06f;
    out.push_back({"sedan", sedan, {2.8f, 1.6f, 0.36f, 0.29f}});

    CarBodyProfile van;
    van.outline = {{-2.3f, 0.36f}, {-2.3f, 1.1f}, {-1.95f, 2.1f},
                   {2.15f, 2.15f}, {2.3f, 2.0f},  {2.3f, 0.38f}};
    van.width = 1.9f;
    van.belt = 1.3f;
    van.bevel = 0.12f;
    van.tumblehome = 0.05f;
    out.push_back({"van", van, {2.9f, 1.7f, 0.38f, 0.3f}});

    CarBodyProfile pickup;
    pickup.outline = {{-2.0f, 0.42f},  {-2.0f, 0.98f}, {-1.8f, 1.12f}, {-0.85f, 1.22f},
                      {-0.45f, 1.72f}, {0.35f, 1.74f}, {0.42f, 1.22f}, {0.5f, 1.2f},
                      {2.05f, 1.2f},   {2.05f, 0.42f}};
    pickup.width = 1.86f;
    pickup.belt = 1.14f;
    pickup.archClearance = 0.06f;
    out.push_back({"pickup", pickup, {2.6f, 1.7f, 0.42f, 0.34f}});

    CarBodyProfile kart;
    kart.outline = {{-1.45f, 0.1f}, {-1.45f, 0.28f}, {-1.0f, 0.34f}, {-0.4f, 0.42f},
                    {0.2f, 0.36f},  {1.0f, 0.36f},   {1.25f, 0.3f},  {1.25f, 0.12f}};
    kart.width = 0.9f;
    kart.bevel = 0.04f;
    kart.tumblehome = 0.0f;
    kart.arches = false;
    out.push_back({"kart", kart, {2.0f, 1.4f, 0.3f, 0.24f}});
    return out;
}

using Key = std::tuple<long, long, long>;
Key key(glm::vec3 p) {
    auto q = [](float v) { return std::lround(v * 1e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Every directed edge of a closed, consistently wound surface appears once, and its reverse once.
int openEdges(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = m.vertices();
    for (size_t t = 0; t + 2 < v.size(); t += 3)
        for (int e = 0; e < 3; ++e)
            ++edges[{key(v[t + e].position), key(v[t + (e + 1) % 3].position)}];
    int bad = 0;
    for (const auto& [edge, n] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (n != 1 || back == edges.end() || back->second != 1) ++bad;
    }
    return bad;
}

// Ray parity along +X from p (nudged off the axes so it never grazes an edge).
bool inside(const Mesh& m, glm::vec3 p) {
    p += glm::vec3(0, 1.3e-4f, 0.7e-4f);
    const auto& v = m.vertices();
    int hits = 0;
    for (size_t t = 0; t + 2 < v.size(); t += 3) {
        glm::vec3 a = v[t].position, b = v[t + 1].position, c = v[t + 2].position;
        glm::vec3 e1 = b - a, e2 = c - a, dir(1, 0, 0);
        glm::vec3 h = glm::cross(dir, e2);
        float det = glm::dot(e1, h);
        if (std::abs(det) < 1e-9f) continue;
        glm::vec3 s = p - a;
        float u = glm::dot(s, h) / det;
        if (u < 0 || u > 1) continue;
        glm::vec3 q = glm::cross(s, e1);
        float w = glm::dot(dir, q) / det;
        if (w < 0 || u + w > 1) continue;
        if (glm::dot(e2, q) / det > 0) ++hits;
    }
    return hits % 2 == 1;
}

float signedVolume(const Mesh& m) {
    const auto& v = m.vertices();
    float vol = 0;
    for (size_t t = 0; t + 2 < v.size(); t += 3)
        vol += glm::dot(v[t].position, glm::cross(v[t + 1].position, v[t + 2].position)) / 6.0f;
    return vol;
}

void expectSoundBody(const CarBodyProfile& body, const CarWheelLayout& wl,
                     const std::string& what) {
    ASSERT_TRUE(CarBodyMesh::check(body, wl).empty())
        << what << ": " << CarBodyMesh::check(body, wl).front().message;
    engine::CarBodyMeshes m = CarBodyMesh::build(body, wl);
    const Mesh& paint = *m.paint;
    ASSERT_GT(paint.triangleCount(), 50) << what;

    EXPECT_EQ(openEdges(paint), 0) << what << ": the paint is not one closed surface";
    EXPECT_GT(signedVolume(paint), 0.5f) << what << ": wound inside out";
    // Each facet's normal leads out of the body: just in front of it is outside, just behind
    // it inside.
    const auto& v = paint.vertices();
    int wrong = 0;
    for (size_t t = 0; t + 2 < v.size(); t += 3) {
        glm::vec3 c = (v[t].position + v[t + 1].position + v[t + 2].position) / 3.0f;
        float area = glm::length(
            glm::cross(v[t + 1].position - v[t].position, v[t + 2].position - v[t].position));
        if (area < 1e-4f) continue;
        glm::vec3 n = v[t].normal;
        if (inside(paint, c + n * 0.004f) || !inside(paint, c - n * 0.004f)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": facets facing into the body";

    // Above the ground it rests on, every part of it.
    for (const auto* part : {&m.paint, &m.glass, &m.trim, &m.dark, &m.headlights, &m.taillights})
        if ((*part)->triangleCount() > 0) {
            EXPECT_GT((*part)->boundsMin().y, 0.0f) << what;
        }

    // No tyre runs through the body: points all round each tyre lie outside it, and over each
    // wheel there is room for it to rise into its arch.
    for (float zAxle : {-wl.wheelBase * 0.5f, wl.wheelBase * 0.5f})
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 centre(side * wl.track * 0.5f, wl.radius, zAxle);
            for (int k = 0; k < 24; ++k) {
                float a = 6.2831853f * k / 24;
                for (float dx : {-0.45f, 0.0f, 0.45f}) {
                    glm::vec3 p = centre + glm::vec3(dx * wl.width, wl.radius * std::cos(a),
                                                     wl.radius * std::sin(a));
                    EXPECT_FALSE(inside(paint, p)) << what << ": tyre inside the body at " << k;
                }
            }
            if (body.arches) {
                glm::vec3 gap = centre + glm::vec3(0, wl.radius + body.archClearance * 0.8f, 0);
                EXPECT_FALSE(inside(paint, gap)) << what << ": no arch over the wheel";
            }
        }
    // The lamps sit on the ends: headlights at the nose, tail lights at the tail.
    EXPECT_LT(m.headlights->boundsMin().z, body.outline.front().x + 0.01f) << what;
    EXPECT_GT(m.taillights->boundsMax().z, body.outline.back().x - 0.01f) << what;
}

TEST(CarBodyMesh, FixturesGiveClosedOutwardBodiesClearOfTheirWheels) {
    for (const Fixture& f : fixtures()) expectSoundBody(f.body, f.wheels, f.name);
}

TEST(CarBodyMesh, EveryShippedCarGivesASoundBody) {
    const CarCatalog& cat = CarCatalog::shipped();
    ASSERT_EQ(cat.count(), 18);
    for (const CarModel& c : cat.cars()) {
        ASSERT_TRUE(c.body.has_value()) << c.name;
        expectSoundBody(*c.body, c.wheelLayout(), c.name);
    }
}

TEST(CarBodyMesh, CabinsGetGlassAndOpenCarsNone) {
    auto f = fixtures();
    engine::CarBodyMeshes sedan = CarBodyMesh::build(f[0].body, f[0].wheels);
    ASSERT_GT(sedan.glass->triangleCount(), 0);
    // The glass is on the cabin, above the window line, and between the axles' ends.
    EXPECT_GT(sedan.glass->boundsMin().y, f[0].body.belt);
    EXPECT_GT(sedan.glass->boundsMin().z, -1.0f);
    EXPECT_LT(sedan.glass->boundsMax().z, 1.6f);
    // Side windows on both sides, a windscreen and a rear window across the top.
    EXPECT_LT(sedan.glass->boundsMin().x, -0.6f);
    EXPECT_GT(sedan.glass->boundsMax().x, 0.6f);
    engine::CarBodyMeshes kart = CarBodyMesh::build(f[3].body, f[3].wheels);
    EXPECT_EQ(kart.glass->triangleCount(), 0);
}

// The cabin: where the top line stands clear over the window line (room for a window).
std::vector<std::pair<float, float>> cabinsOf(const CarBodyProfile& b) {
    std::vector<std::pair<float, float>> out;
    const float z0 = b.outline.front().x, z1 = b.outline.back().x;
    bool in = false;
    float start = 0;
    for (float z = z0; z <= z1 + 1e-4f; z += 0.01f) {
        bool above = CarBodyMesh::topAt(b, z) - b.bevel > b.belt + 0.1f;
        if (above && !in) start = z;
        if (!above && in) out.emplace_back(start, z - 0.01f);
        in = above;
    }
    if (in) out.emplace_back(start, z1);
    return out;
}

// The runs of side glass along one side of the car (z from, z to), gaps under 2 cm closed.
std::vector<std::pair<float, float>> sideRuns(const Mesh& glass) {
    std::vector<std::pair<float, float>> spans;
    const auto& v = glass.vertices();
    for (size_t t = 0; t + 2 < v.size(); t += 3) {
        if (v[t].normal.x < 0.7f) continue;  // the right-hand side windows
        float lo = std::min({v[t].position.z, v[t + 1].position.z, v[t + 2].position.z});
        float hi = std::max({v[t].position.z, v[t + 1].position.z, v[t + 2].position.z});
        spans.emplace_back(lo, hi);
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<float, float>> runs;
    for (auto s : spans) {
        if (!runs.empty() && s.first <= runs.back().second + 0.02f)
            runs.back().second = std::max(runs.back().second, s.second);
        else
            runs.push_back(s);
    }
    return runs;
}

// The glass of every shipped car: side windows in one run along a short cabin and two along a
// long one, split by a pillar near its middle; windscreens and rear windows only on facets at
// least as steep as glass stands (a rise of 1 in 4), never over a flat roof, boot lid or bonnet.
TEST(CarBodyMesh, EveryShippedCarsGlassSitsOnItsCabinsSidesAndSlopes) {
    const CarCatalog& cat = CarCatalog::shipped();
    int split = 0, single = 0, screens = 0;
    for (const CarModel& c : cat.cars()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.body.has_value());
        const CarBodyProfile& b = *c.body;
        engine::CarBodyMeshes m = CarBodyMesh::build(b, c.wheelLayout());
        auto cabins = cabinsOf(b);
        auto runs = sideRuns(*m.glass);
        size_t expected = 0;
        for (auto [a, e] : cabins) {
            const float windows = (e - a) - 0.24f;  // inside the front and rear pillars
            if (windows < 0.3f) continue;
            std::vector<std::pair<float, float>> here;
            for (auto r : runs)
                if (r.first >= a - 0.01f && r.second <= e + 0.01f) here.push_back(r);
            if (windows > 1.7f) {
                ++split;
                expected += 2;
                ASSERT_EQ(here.size(), 2u) << "a cabin of " << (e - a) << " m";
                const float pillar = here[1].first - here[0].second;
                EXPECT_GT(pillar, 0.05f);
                EXPECT_LT(pillar, 0.3f);
                EXPECT_NEAR((here[0].second + here[1].first) * 0.5f, (a + e) * 0.5f, 0.25f);
            } else {
                ++single;
                expected += 1;
                EXPECT_EQ(here.size(), 1u) << "a cabin of " << (e - a) << " m";
            }
        }
        EXPECT_EQ(runs.size(), expected) << "side glass off the cabins";
        // The panes across the top: each as steep as its facet, and at least 1 in 4.
        const auto& v = m.glass->vertices();
        for (size_t t = 0; t + 2 < v.size(); t += 3) {
            glm::vec3 n = v[t].normal;
            if (std::abs(n.x) > 0.3f || n.y <= 0.05f) continue;  // sides, the rear face
            EXPECT_GE(std::abs(n.z) / n.y, 0.25f)
                << "glass over a flat facet at z " << v[t].position.z;
            if (n.z < 0) ++screens;
        }
        // And every facet of the cabin that steep carries its pane.
        for (size_t i = 1; i + 2 < b.outline.size(); ++i) {
            const glm::vec2 p = b.outline[i], q = b.outline[i + 1];
            const float slope = (q.y - p.y) / (q.x - p.x);
            if (std::abs(slope) < 0.25f) continue;
            for (auto [a, e] : cabins) {
                const float za = std::max(p.x, a), zb = std::min(q.x, e);
                if (zb - za < 0.25f) continue;
                bool glazed = false;
                for (size_t t = 0; t + 2 < v.size(); t += 3) {
                    const float z =
                        (v[t].position.z + v[t + 1].position.z + v[t + 2].position.z) / 3;
                    glazed = glazed || (std::abs(v[t].normal.x) < 0.3f && v[t].normal.y > 0.05f &&
                                        z > za && z < zb);
                }
                EXPECT_TRUE(glazed) << "no glass on the facet from z " << p.x << " to " << q.x
                                    << " (a rise of " << slope << ")";
            }
        }
    }
    // The shipped range has both kinds of cabin, and windscreens.
    EXPECT_GT(split, 0);
    EXPECT_GT(single, 0);
    EXPECT_GT(screens, 0);
}

TEST(CarBodyMesh, ProfilesThatCannotBeBuiltAreNamed) {
    auto base = fixtures()[0];
    struct Case {
        const char* what;
        std::function<void(CarBodyProfile&, CarWheelLayout&)> breakIt;
        const char* field;
    };
    const Case cases[] = {
        {"three points", [](CarBodyProfile& b, CarWheelLayout&) { b.outline.resize(3); },
         "outline"},
        {"sloped nose", [](CarBodyProfile& b, CarWheelLayout&) { b.outline[1].x += 0.2f; },
         "outline[1]"},
        {"sloped tail", [](CarBodyProfile& b, CarWheelLayout&) { b.outline.back().x -= 0.2f; },
         "outline[9]"},
        {"top line backwards",
         [](CarBodyProfile& b, CarWheelLayout&) { b.outline[5].x = b.outline[4].x; }, "outline[5]"},
        {"below ground", [](CarBodyProfile& b, CarWheelLayout&) { b.outline[3].y = -0.1f; },
         "outline[3]"},
        {"floor on the ground", [](CarBodyProfile& b, CarWheelLayout&) { b.outline[0].y = 0.0f; },
         "outline"},
        {"hood through the arch",
         [](CarBodyProfile& b, CarWheelLayout&) { b.outline[2].y = b.outline[3].y = 0.7f; },
         "outline"},
        {"wheels past the nose", [](CarBodyProfile&, CarWheelLayout& w) { w.wheelBase = 4.2f; },
         "outline"},
        {"open wheels inside a wide body",
         [](CarBodyProfile& b, CarWheelLayout&) { b.arches = false; }, "arches"},
        {"no width", [](CarBodyProfile& b, CarWheelLayout&) { b.width = 0.1f; }, "width"},
        {"no bevel", [](CarBodyProfile& b, CarWheelLayout&) { b.bevel = 0.0f; }, "bevel"},
        {"leaning out", [](CarBodyProfile& b, CarWheelLayout&) { b.tumblehome = -0.2f; },
         "tumblehome"},
        {"taper", [](CarBodyProfile& b, CarWheelLayout&) { b.taperFront = 0.1f; }, "taper"},
    };
    for (const Case& c : cases) {
        CarBodyProfile b = base.body;
        CarWheelLayout w = base.wheels;
        c.breakIt(b, w);
        auto problems = CarBodyMesh::check(b, w);
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems.front().field, c.field) << c.what << ": " << problems.front().message;
        EXPECT_EQ(CarBodyMesh::build(b, w).paint->triangleCount(), 0) << c.what;
    }
}

TEST(CarWheelMesh, TyreAndRimAreWithinTheUnitWheel) {
    const engine::CarWheelMeshes& w = engine::CarWheelMesh::shared(5, -1);
    ASSERT_GT(w.tyre->triangleCount(), 0);
    ASSERT_GT(w.rim->triangleCount(), 0);
    for (const Mesh* m : {w.tyre.get(), w.rim.get()}) {
        EXPECT_GE(m->boundsMin().x, -0.5001f);
        EXPECT_LE(m->boundsMax().x, 0.5001f);
        for (const auto& v : m->vertices())
            EXPECT_LE(std::hypot(v.position.y, v.position.z), 0.5001f);
    }
}

}  // namespace
