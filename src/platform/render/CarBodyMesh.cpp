/*
 * Lofts a side profile into the six meshes of a car body. build() runs check() first and stops
 * with empty meshes if it reports a problem. It then collects the z positions where the shape
 * needs a cross-section, has section() turn each into an eight-point ring, and joins neighbouring
 * rings into the paint. Glass, lights, trim and dark parts are placed from those same sections, so
 * they follow the painted surface. check() measures sections made by the same function, so a
 * change to section() affects both the limits and the result.
 */
#include "platform/render/CarBodyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "platform/render/Mesh.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

struct Section {
    // yb and yt are the bottom and top heights. w is the half width from the floor up to yBelt,
    // and wt the half width at the shoulder, one bevel below the top. The roof edge lies a further
    // bevel inwards, at wt - bevel.
    float z = 0, yb = 0, yt = 0, w = 0, yBelt = 0, wt = 0;
    // Counter-clockwise seen from behind (+Z): right bottom, right belt, right shoulder, right
    // roof edge, then the same on the left from the top down.
    std::array<glm::vec3, 8> ring;
};

// Needs a non-empty outline, as does rearZ(); check() tests the point count before using either.
float frontZ(const CarBodyProfile& b) {
    return b.outline.front().x;
}
float rearZ(const CarBodyProfile& b) {
    return b.outline.back().x;
}

float planWidth(const CarBodyProfile& b, float z) {
    float half = b.width * 0.5f;
    float len = std::max(b.taperLength, 1e-3f);
    float u = std::clamp((z - frontZ(b)) / len, 0.0f, 1.0f);
    float v = std::clamp((rearZ(b) - z) / len, 0.0f, 1.0f);
    // Rounded ends in plan: the narrowing is steepest at the very nose and tail.
    float f = 1.0f - (1.0f - b.taperFront) * (1.0f - u) * (1.0f - u);
    f *= 1.0f - (1.0f - b.taperRear) * (1.0f - v) * (1.0f - v);
    return half * f;
}

float archRadius(const CarBodyProfile& b, const CarWheelLayout& w) {
    return w.radius + b.archClearance;
}

float bottomAt(const CarBodyProfile& b, const CarWheelLayout& wl, float z) {
    float y = CarBodyMesh::floorAt(b, z);
    if (!b.arches) return y;
    float r = archRadius(b, wl);
    for (float axle : {-wl.wheelBase * 0.5f, wl.wheelBase * 0.5f}) {
        float d = z - axle;
        // The arch is the upper half of a circle about the wheel centre. With radius 0.36 and
        // clearance 0.09, r is 0.45 and the arch peaks at 0.81 above the axle. Taking the maximum
        // keeps a floor that is already higher, and the inner maximum keeps rounding from giving a
        // negative root.
        if (std::abs(d) <= r) y = std::max(y, wl.radius + std::sqrt(std::max(r * r - d * d, 0.0f)));
    }
    return y;
}

Section section(const CarBodyProfile& b, const CarWheelLayout& wl, float z) {
    Section s;
    s.z = z;
    s.yb = bottomAt(b, wl, z);
    s.yt = CarBodyMesh::topAt(b, z);
    s.w = planWidth(b, z);
    float h = s.yt - b.bevel - s.yb;
    // Puts the belt point at the window line where the section is tall enough: with yb 0.2, yt 1.4
    // and bevel 0.07, h is 1.13, f is 0.66 and yBelt lands on 0.95. Over a low hood the clamp
    // holds f at 0.85, so the belt point stays below the shoulder and the ring keeps its order.
    float f = h > 1e-4f ? std::clamp((b.belt - s.yb) / h, 0.3f, 0.85f) : 0.5f;
    s.yBelt = s.yb + f * h;
    // Only height above the window line leans in. A shoulder at 1.33 over a belt of 0.95 rises
    // 0.38, which at 0.3 per metre moves it in by 0.114. A hood below the belt has no rise and
    // keeps its full width.
    float rise = std::max(0.0f, (s.yt - b.bevel) - std::max(b.belt, s.yBelt));
    s.wt = std::max(s.w - b.tumblehome * rise, 0.35f * s.w);
    glm::vec3 r0(s.w, s.yb, z), r1(s.w, s.yBelt, z), r2(s.wt, s.yt - b.bevel, z),
        r3(s.wt - b.bevel, s.yt, z);
    auto mirror = [](glm::vec3 p) { return glm::vec3(-p.x, p.y, p.z); };
    // This order fixes the winding of the loft and the end caps, and the side glass reads points 1
    // and 2 by index.
    s.ring = {r0, r1, r2, r3, mirror(r3), mirror(r2), mirror(r1), mirror(r0)};
    return s;
}

// The spans of z where the top line stands clear above the window line: the cabins.
std::vector<glm::vec2> cabinSpans(const CarBodyProfile& b) {
    // Walks the top line in 1 cm steps, so span ends are accurate to about that. The shoulder must
    // clear the belt by 10 cm to count, and a cabin still open at the tail is closed at the rear
    // face.
    std::vector<glm::vec2> spans;
    float z0 = frontZ(b), z1 = rearZ(b);
    const float step = 0.01f;
    bool in = false;
    float start = 0;
    for (float z = z0; z <= z1 + 1e-4f; z += step) {
        bool above = CarBodyMesh::topAt(b, z) - b.bevel > b.belt + 0.1f;
        if (above && !in) start = z;
        if (!above && in) spans.push_back({start, z - step});
        in = above;
    }
    if (in) spans.push_back({start, z1});
    return spans;
}

// Expects lo below hi on each axis; swapped corners would turn faces inwards. Callers sort their z
// values for this reason.
void addBox(Mesh& m, glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                      {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                      {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    m.addQuad(p[4], p[5], p[6], p[7]);
    m.addQuad(p[1], p[0], p[3], p[2]);
    m.addQuad(p[5], p[1], p[2], p[6]);
    m.addQuad(p[0], p[4], p[7], p[3]);
    m.addQuad(p[7], p[6], p[2], p[3]);
    m.addQuad(p[0], p[1], p[5], p[4]);
}

// A glass pane over a facet, pushed out along the facet's normal so it never fights the paint.
void addPane(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const float lift = 0.008f;
    // The four corners need not lie in one plane, so each triangle is lifted 8 mm along its own
    // normal. A triangle with almost no area is skipped, because its normal could not be
    // normalised.
    glm::vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
    if (glm::length(n1) > 1e-8f) {
        glm::vec3 n = glm::normalize(n1) * lift;
        m.addTriangle(a + n, b + n, c + n);
    }
    if (glm::length(n2) > 1e-8f) {
        glm::vec3 n = glm::normalize(n2) * lift;
        m.addTriangle(a + n, c + n, d + n);
    }
}

}  // namespace

float CarBodyMesh::topAt(const CarBodyProfile& b, float z) {
    const auto& o = b.outline;
    if (o.size() < 4) return 0;
    // The first and last points belong to the upright end faces, so the top line runs from the
    // second point to the second-last. Between points the height is linear: halfway from 0.8 to
    // 1.3 it is 1.05. Beyond either end the nearest top point's height holds.
    size_t first = 1, last = o.size() - 2;
    if (z <= o[first].x) return o[first].y;
    for (size_t i = first; i < last; ++i)
        if (z <= o[i + 1].x) {
            float t = (z - o[i].x) / std::max(o[i + 1].x - o[i].x, 1e-6f);
            return o[i].y + t * (o[i + 1].y - o[i].y);
        }
    return o[last].y;
}

float CarBodyMesh::floorAt(const CarBodyProfile& b, float z) {
    const auto& o = b.outline;
    if (o.size() < 2) return 0;
    float z0 = o.front().x, z1 = o.back().x;
    float t = std::clamp((z - z0) / std::max(z1 - z0, 1e-6f), 0.0f, 1.0f);
    // The floor is one straight line between the first and last points, so it slopes when their
    // heights differ.
    return o.front().y + t * (o.back().y - o.front().y);
}

std::vector<CarBodyMesh::Problem> CarBodyMesh::check(const CarBodyProfile& b,
                                                     const CarWheelLayout& wl) {
    // Outline problems return at once, because the later tests index the points and rely on their
    // order. Number fields are independent of each other, so their problems are collected and
    // reported together.
    std::vector<Problem> out;
    auto fail = [&](std::string field, std::string message) {
        out.push_back({std::move(field), std::move(message)});
    };
    const auto& o = b.outline;
    if (o.size() < 4) {
        fail("outline", "needs at least 4 points (front face, top line, rear face)");
        return out;
    }
    for (size_t i = 0; i < o.size(); ++i)
        if (!std::isfinite(o[i].x) || !std::isfinite(o[i].y) || std::abs(o[i].x) > 10.0f ||
            o[i].y < 0.0f || o[i].y > 6.0f) {
            fail("outline[" + std::to_string(i) + "]",
                 "must be a point [z, y] within 10 m of the car's middle, y from 0 to 6 m");
            return out;
        }
    size_t n = o.size();
    if (std::abs(o[0].x - o[1].x) > 1e-4f || o[1].y <= o[0].y) {
        fail("outline[1]",
             "the outline starts with the front face: its second point must be "
             "straight above the first (same z, higher)");
        return out;
    }
    if (std::abs(o[n - 1].x - o[n - 2].x) > 1e-4f || o[n - 2].y <= o[n - 1].y) {
        fail("outline[" + std::to_string(n - 1) + "]",
             "the outline ends with the rear face: its last point must be straight below the one "
             "before (same z, lower)");
        return out;
    }
    // The 1 cm spacing keeps z strictly rising, which topAt() needs to find its segment and
    // build() needs when it divides by a segment's length to get a slope.
    for (size_t i = 2; i + 1 < n; ++i)
        if (o[i].x < o[i - 1].x + 0.01f) {
            fail("outline[" + std::to_string(i) + "]",
                 "the top line runs front to rear: each point must lie at least 1 cm behind the "
                 "one before (z rising)");
            return out;
        }
    if (o[0].y < 0.03f || o[n - 1].y < 0.03f) {
        fail("outline", "the floor (first and last points) must clear the ground by 3 cm");
        return out;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(b.width >= 0.5f && b.width <= 4.0f)) fail("width", "must be from 0.5 to 4 metres");
    if (!(b.taperFront > 0.3f && b.taperFront <= 1.0f))
        fail("taper", "front must be above 0.3 and at most 1");
    if (!(b.taperRear > 0.3f && b.taperRear <= 1.0f))
        fail("taper", "rear must be above 0.3 and at most 1");
    float length = rearZ(b) - frontZ(b);
    if (!(b.taperLength >= 0.0f && b.taperLength <= length * 0.5f))
        fail("taperLength", "must be from 0 to half the car's length");
    if (!(b.bevel >= 0.02f && b.bevel <= 0.3f)) fail("bevel", "must be from 0.02 to 0.3 metres");
    if (!(b.tumblehome >= 0.0f && b.tumblehome <= 1.0f))
        fail("tumblehome", "must be from 0 to 1 (metres in per metre up)");
    if (!(b.archClearance >= 0.0f && b.archClearance <= 0.5f))
        fail("archClearance", "must be from 0 to 0.5 metres");
    // Sections are only measured once the widths, bevel and taper they are computed from are
    // within range.
    if (!out.empty()) return out;

    // Every cross-section must keep some body above its floor (and its arches) and a roof.
    for (float z = frontZ(b); z <= rearZ(b) + 1e-4f; z += 0.02f) {
        // Samples every 2 cm; the minimum pulls a last step that overshoots back onto the rear
        // face.
        Section s = section(b, wl, std::min(z, rearZ(b)));
        if (s.yt - b.bevel - s.yb < 0.05f) {
            std::ostringstream m;
            m << "leaves less than 5 cm of body at z = " << std::round(s.z * 100) / 100
              << (b.arches && s.yb > floorAt(b, s.z) + 1e-4f
                      ? " over the wheel arch: raise the top line there or the floor"
                      : ": the top line must stay above the floor and its bevel");
            fail("outline", m.str());
            return out;
        }
        // wt - bevel is half the flat roof's width, so at least 10 cm of roof must remain across
        // the car.
        if (s.wt - b.bevel < 0.05f) {
            fail("tumblehome", "leans the cabin in so far that the roof closes up: lower it");
            return out;
        }
    }
    for (float axle : {-wl.wheelBase * 0.5f, wl.wheelBase * 0.5f}) {
        const char* which = axle < 0 ? "front" : "rear";
        if (b.arches) {
            float r = archRadius(b, wl);
            // Leaves 5 cm of body beyond each arch. With the default layout the front arch starts
            // at -1.35 - 0.45 = -1.8, so the nose must be at -1.85 or further forward.
            if (axle - r < frontZ(b) + 0.05f || axle + r > rearZ(b) - 0.05f)
                fail("outline", std::string("is too short: the ") + which +
                                    " wheel arch reaches past the end of the body");
        } else {
            // Width only matters if the wheel overlaps the body lengthwise and the floor there is
            // lower than the top of the tyre. The default wheels have their inner faces at 0.81 -
            // 0.145 = 0.665, so with a 2 cm gap the body's half width may be at most 0.645.
            bool under = axle + wl.radius > frontZ(b) && axle - wl.radius < rearZ(b) &&
                         floorAt(b, axle) < 2.0f * wl.radius;
            float inner = wl.track * 0.5f - wl.width * 0.5f;
            if (under && inner < planWidth(b, axle) + 0.02f)
                fail("arches", std::string("without arches the ") + which +
                                   " wheels must stand clear of the body: it is too wide for "
                                   "the track");
        }
    }
    return out;
}

CarBodyMeshes CarBodyMesh::build(const CarBodyProfile& b, const CarWheelLayout& wl) {
    CarBodyMeshes out;
    // Allocated before the check, so a rejected profile still returns valid pointers to empty
    // meshes.
    for (auto* m : {&out.paint, &out.glass, &out.headlights, &out.taillights, &out.trim, &out.dark})
        *m = std::make_shared<Mesh>();
    if (!check(b, wl).empty()) return out;
    const auto& o = b.outline;
    const float z0 = frontZ(b), z1 = rearZ(b);

    // --- where the cross-sections go --------------------------------------------------------
    std::vector<float> zs;
    // Each corner of the top line gets a section, so its creases stay sharp instead of being cut
    // across by the loft.
    for (size_t i = 1; i + 1 < o.size(); ++i) zs.push_back(o[i].x);
    for (int k = 1; k <= 4; ++k) {
        // Quarter points of each taper follow the curve of planWidth().
        zs.push_back(z0 + b.taperLength * k / 4.0f);
        zs.push_back(z1 - b.taperLength * k / 4.0f);
    }
    if (b.arches)
        for (float axle : {-wl.wheelBase * 0.5f, wl.wheelBase * 0.5f}) {
            float r = archRadius(b, wl);
            // Cosine spacing crowds the sections at the foot of the arch, where the circle is
            // steepest. For r = 0.45 the first step is about 2 cm and the middle ones about 14 cm.
            for (int k = 0; k <= 10; ++k) zs.push_back(axle - r * std::cos(kPi * k / 10.0f));
        }

    // Glass: the windscreen and rear window on the top facets, the side windows on the cabin
    // sides, each inset so a painted frame (the pillars) stays round it.
    struct Span {
        float a, b;
    };
    std::vector<Span> topGlass, sideGlass;
    std::vector<glm::vec2> cabins = cabinSpans(b);
    for (const glm::vec2& cab : cabins) {
        for (size_t i = 1; i + 2 < o.size(); ++i) {
            // Takes only the part of the facet that lies within this cabin. Parts under 15 cm are
            // dropped, so after the 5 cm inset at both ends at least 5 cm of glass is left.
            float za = std::max(o[i].x, cab.x), zb = std::min(o[i + 1].x, cab.y);
            if (zb - za < 0.15f) continue;
            float slope = (o[i + 1].y - o[i].y) / (o[i + 1].x - o[i].x);
            if (std::abs(slope) < 0.25f) continue;  // roof, boot lid, engine cover: painted
            topGlass.push_back({za + 0.05f, zb - 0.05f});
        }
        float a = cab.x + 0.12f, e = cab.y - 0.12f;
        if (e - a < 0.3f) continue;
        if (e - a > 1.7f) {  // a long cabin gets a pillar between the doors
            // The pillar is 10 cm wide and sits 8 cm behind the middle. A cabin from -0.9 to 1.1
            // insets to -0.78 and 0.98, which gives panes from -0.78 to 0.13 and from 0.23 to
            // 0.98.
            float mid = (a + e) * 0.5f + 0.08f;
            sideGlass.push_back({a, mid - 0.05f});
            sideGlass.push_back({mid + 0.05f, e});
        } else {
            sideGlass.push_back({a, e});
        }
    }
    // Panes are made from whole segments between sections, so the glass edges must be section
    // positions themselves.
    for (const Span& s : topGlass) zs.insert(zs.end(), {s.a, s.b});
    for (const Span& s : sideGlass) zs.insert(zs.end(), {s.a, s.b});

    // Sorting comes first because the thinning compares each z only with the last one kept.
    // Positions closer than 1 cm would give sliver triangles.
    std::sort(zs.begin(), zs.end());
    std::vector<float> stations;
    for (float z : zs) {
        if (z < z0 || z > z1) continue;
        if (!stations.empty() && z - stations.back() < 0.01f) continue;
        stations.push_back(z);
    }
    // The end sections must sit exactly on the front and rear faces, since the caps, lights and
    // bumpers are placed from them. A last station within 1 cm of the tail is moved there rather
    // than doubled.
    if (stations.front() > z0 + 1e-5f) stations.insert(stations.begin(), z0);
    if (z1 - stations.back() < 0.01f)
        stations.back() = z1;
    else
        stations.push_back(z1);

    std::vector<Section> secs;
    for (float z : stations) secs.push_back(section(b, wl, z));

    // --- the paint: the loft and its two end caps ----------------------------------------------
    Mesh& paint = *out.paint;
    for (size_t i = 0; i + 1 < secs.size(); ++i) {
        const auto& p = secs[i].ring;
        const auto& q = secs[i + 1].ring;
        // Joins each ring edge to the same edge of the next section. The wrap from point 7 to
        // point 0 makes the underside.
        for (size_t k = 0; k < 8; ++k) {
            size_t l = (k + 1) % 8;
            paint.addTriangle(p[k], p[l], q[l]);
            paint.addTriangle(p[k], q[l], q[k]);
        }
    }
    const auto& rear = secs.back().ring;
    // Each cap is a fan over the end ring's own points, so its edges match the loft's and the mesh
    // stays closed. The front cap swaps two corners to face the other way.
    for (size_t k = 1; k + 1 < 8; ++k) paint.addTriangle(rear[0], rear[k], rear[k + 1]);
    const auto& front = secs.front().ring;
    for (size_t k = 1; k + 1 < 8; ++k) paint.addTriangle(front[0], front[k + 1], front[k]);

    // --- glass ---------------------------------------------------------------------------------
    auto inside = [](const Span& s, float za, float zb) {
        return za >= s.a - 1e-4f && zb <= s.b + 1e-4f;
    };
    Mesh& glass = *out.glass;
    for (size_t i = 0; i + 1 < secs.size(); ++i) {
        const Section& p = secs[i];
        const Section& q = secs[i + 1];
        for (const Span& s : topGlass) {
            if (!inside(s, p.z, q.z)) continue;
            auto edge = [&](const Section& c, float side) {
                // Stops 5 cm short of the roof edge to leave a painted pillar; the lower limit
                // keeps the two sides from crossing.
                float x = std::max(c.wt - b.bevel - 0.05f, 0.02f);
                return glm::vec3(side * x, c.yt, c.z);
            };
            addPane(glass, edge(p, 1), edge(p, -1), edge(q, -1), edge(q, 1));
        }
        for (const Span& s : sideGlass) {
            if (!inside(s, p.z, q.z)) continue;
            // Along each section's cabin side, from just over the window line to under the roof.
            auto at = [&](const Section& c, float y) {
                float y0 = c.yBelt, y1 = c.yt - b.bevel;
                float t = std::clamp((y - y0) / std::max(y1 - y0, 1e-4f), 0.0f, 1.0f);
                // Slides from the belt point to the shoulder by height, so the pane leans with the
                // cabin side.
                return c.ring[1] + t * (c.ring[2] - c.ring[1]);
            };
            auto lo = [&](const Section& c) { return std::max(c.yBelt, b.belt) + 0.04f; };
            auto hi = [&](const Section& c) { return c.yt - b.bevel - 0.05f; };
            // Both ends need 6 cm of glass height; otherwise this segment stays painted, as where
            // a windscreen comes down to the hood.
            if (hi(p) - lo(p) < 0.06f || hi(q) - lo(q) < 0.06f) continue;
            glm::vec3 pb = at(p, lo(p)), pt = at(p, hi(p)), qb = at(q, lo(q)), qt = at(q, hi(q));
            addPane(glass, pb, qb, qt, pt);
            auto m = [](glm::vec3 v) { return glm::vec3(-v.x, v.y, v.z); };
            // Mirroring reverses the winding, so the corners are passed in the opposite order to
            // keep the left pane facing outwards.
            addPane(glass, m(pb), m(pt), m(qt), m(qb));
        }
    }

    // A tall tail (a van, a bus, a hatch) has its rear window in the rear face.
    {
        const Section& c = secs.back();
        float y0 = std::max(c.yBelt, b.belt) + 0.06f, y1 = c.yt - b.bevel - 0.06f;
        float x = c.wt - b.bevel - 0.1f;
        // Only a high tail qualifies. With belt 0.95 and bevel 0.07, a rear top at 1.4 leaves 1.27
        // - 1.01 = 0.26 and gets a window; at 1.35 only 0.21 is left and it gets none.
        if (y1 - y0 > 0.25f && x > 0.2f)
            addPane(glass, {-x, y0, c.z}, {x, y0, c.z}, {x, y1, c.z}, {-x, y1, c.z});
    }

    // --- lights, bumpers, grille, underbody ---------------------------------------------------
    auto facePart = [&](const Section& c, float dir) {
        // dir -1 at the nose (faces -Z), +1 at the tail.
        float faceH = c.yt - b.bevel - c.yb;
        float lh = std::clamp(0.28f * faceH, 0.06f, 0.14f);
        float lw = std::clamp(0.2f * c.w * 2.0f, 0.16f, 0.42f);
        // Lamps hang 3 cm below the belt point or shoulder, whichever is lower, but stay at least
        // 5 cm above the bottom of the body.
        float yTop = std::min(c.yt - b.bevel, c.yBelt) - 0.03f;
        float ly = std::max(yTop - lh, c.yb + 0.05f);
        // The lamps start 2 cm inside the face and end 1.8 cm outside it, so no lamp face lies in
        // the plane of the paint.
        float zIn = c.z - dir * 0.02f, zOut = c.z + dir * 0.018f;
        float zlo = std::min(zIn, zOut), zhi = std::max(zIn, zOut);
        Mesh& lights = dir < 0 ? *out.headlights : *out.taillights;
        for (float side : {-1.0f, 1.0f}) {
            float xOut = c.w - 0.07f, xIn = c.w - 0.07f - lw;
            // The left lamp negates and swaps the two x limits, which keeps lo below hi for
            // addBox().
            float xlo = side > 0 ? xIn : -xOut, xhi = side > 0 ? xOut : -xIn;
            addBox(lights, {xlo, ly, zlo}, {xhi, ly + lh, zhi});
        }
        float bh = std::clamp(0.3f * faceH, 0.08f, 0.18f);
        float bz0 = c.z - dir * 0.12f, bz1 = c.z + dir * 0.05f;
        addBox(*out.trim, {-c.w - 0.015f, c.yb - 0.01f, std::min(bz0, bz1)},
               {c.w + 0.015f, c.yb + bh, std::max(bz0, bz1)});
        if (dir < 0) {
            // Fills the space between the lamps with a 3 cm gap on each side. Its front ends 5 mm
            // behind the lamps' front.
            float gw = std::max(c.w - 0.1f - lw, 0.12f);
            float gy0 = c.yb + bh + 0.02f, gy1 = std::max(ly + lh * 0.8f, gy0 + 0.05f);
            addBox(*out.dark, {-gw, gy0, zlo + 0.005f}, {gw, gy1, zhi - 0.004f});
        }
    };
    facePart(secs.front(), -1.0f);
    facePart(secs.back(), 1.0f);

    if (b.arches) {
        // The wheel wells: a dark core between the wheels, seen through the arches.
        float minTop = 1e9f, minFloor = 1e9f, minW = 1e9f;
        for (const Section& s : secs) {
            minTop = std::min(minTop, s.yt - b.bevel);
            minFloor = std::min(minFloor, floorAt(b, s.z));
            minW = std::min(minW, s.w);
        }
        // Ends 5 cm inside the tyres' inner faces: the default layout gives 0.81 - 0.145 - 0.05 =
        // 0.615.
        float x = std::clamp(wl.track * 0.5f - wl.width * 0.5f - 0.05f, 0.15f, minW * 0.95f);
        // Reaches to 2 cm below the arch peak, 0.79 with the defaults, or 2 cm below the lowest
        // shoulder if that is less. The box is left out when it would be 5 cm tall or less.
        float top = std::min(wl.radius + archRadius(b, wl) - 0.02f, minTop - 0.02f);
        float bottom = std::max(minFloor + 0.01f, 0.03f);
        if (top > bottom + 0.05f) addBox(*out.dark, {-x, bottom, z0 + 0.1f}, {x, top, z1 - 0.1f});
    }
    return out;
}

}  // namespace engine
