/*
 * Turns a list of track pieces into positions along the road, and those into the drawn road, its
 * collider, the finish, coins, props, ground and trigger boxes. TrackGeometry does the
 * mathematics: layOut chains the pieces end to end, and sample gives centre, heading, bank and
 * width at a fraction of one piece. The builders walk such samples and create objects under a
 * parent, mostly through child and trigger. Headings are in degrees, with 0 facing -Z and positive
 * angles turning left, and the ground surface is at height 0. Several builders rely on these
 * conventions without checking them.
 */
#include "modes/common/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "menu/motions/RoateObject.h"
#include "modes/common/NumberCoin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitive;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kThickness = 0.6f;     // road slab, metres
constexpr float kFallBelow = 8.0f;     // top of a fall-out box below the lowest road above it
constexpr float kFallDepth = 6.0f;     // height of a fall-out box
constexpr float kFallMargin = 8.0f;    // beyond each road edge
constexpr float kFallSegment = 10.0f;  // road length one fall-out box covers
constexpr float kPillarSpacing = 36.0f;

float radians(float d) {
    return d * kPi / 180.0f;
}
// Eases from 0 to 1 with no slope at either end; 0.25 gives about 0.156 and 0.5 gives 0.5. It does
// not clamp, so callers must keep u within 0 to 1.
float smooth(float u) {
    return u * u * (3.0f - 2.0f * u);
}

// Returns the share of the piece's rise reached at u, running from 0 to 1 in each case so that the
// next piece starts at the right height. A kicker rising 3 m over 10 m is only 0.75 m up at
// halfway and leaves the lip at a slope of 0.6, twice its average.
float heightProfile(const TrackPiece& p, float u) {
    switch (p.kind) {
        case TrackPieceKind::Kicker:
            return u * u;  // flat entry, steepest at the lip
        case TrackPieceKind::Gap:
        case TrackPieceKind::Drop:
            return u;
        default:
            return smooth(u);  // flat at both ends: no kinks where pieces meet
    }
}

// The bank grows over the first quarter of a curve and fades over the last, so a curve meets its
// neighbours level. At u = 0.125 the ratio is 0.5 and half the bank applies. The sign follows the
// turn: a left turn (positive angle) with a positive bank lifts the right, outer edge.
float bankAt(const TrackPiece& p, float u) {
    if (p.kind != TrackPieceKind::Curve || p.bank == 0.0f) return 0.0f;
    float e = smooth(std::min(1.0f, std::min(u, 1.0f - u) / 0.25f));
    return p.bank * (p.angle > 0 ? 1.0f : -1.0f) * e;
}

// Matches a rotation about Y: heading 0 gives -Z and heading 90 gives -X. That is why a heading
// can be used directly as the Y Euler angle of pillars and boxes.
glm::vec3 dirOf(float headingDeg) {
    float h = radians(headingDeg);
    return {-std::sin(h), 0.0f, -std::cos(h)};
}

glm::vec3 rightOf(float headingDeg) {
    float h = radians(headingDeg);
    return {std::cos(h), 0.0f, -std::sin(h)};
}

// Scales the colour and keeps the alpha. A factor above 1 brightens, as the pillar look uses it: a
// track channel of 0.5 becomes 0.65, and mixing in 35 percent of 0.8 gives about 0.70.
glm::vec4 darker(glm::vec4 c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
glm::vec4 mixc(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * t;
}

// Triangles of one look, gathered for one renderer.
struct Batch {
    std::vector<glm::vec3> tris;
    // Corners go counter-clockwise as seen from the visible side. The split runs from a to c, the
    // same as in CollisionMesh::quad, so with equal corner order the drawn surface and the
    // collided one match even on a twisted bank.
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
        tris.insert(tris.end(), {a, b, c, a, c, d});
    }
};

struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    uint32_t add(const glm::vec3& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
};

// An empty batch creates no object, so a track without ramps has no "Ramps" child; code that looks
// these children up by name must allow for that.
void addRenderer(GameObject* parent, const std::string& name, const Batch& batch,
                 std::shared_ptr<Material> material) {
    if (batch.tris.empty()) return;
    GameObject* g = TrackBuilder::child(parent, name);
    auto* r = g->addComponent<MeshRenderer>();
    r->mesh = engine::Mesh::fromTriangles(batch.tris);
    r->material = std::move(material);
}

}  // namespace

// Some looks share one material: kerbWhite and white are the line material, and black is the
// chevron one. Changing such a material in place changes its other uses too.
TrackLooks TrackBuilder::looks(const LevelPalette& pal) {
    auto m = [](glm::vec4 c, const char* shader = "Standard") {
        return Material::create(shader, c);
    };
    TrackLooks l;
    l.road = m(pal.track);
    l.line = m({0.96f, 0.96f, 0.94f, 1});
    l.ramp = m({1.0f, 0.8f, 0.1f, 1});
    l.chevron = m({0.1f, 0.1f, 0.12f, 1});
    l.plank = m(mixc({0.62f, 0.42f, 0.22f, 1}, pal.prop, 0.15f));
    l.side = m(darker(pal.accent, 0.7f));
    l.kerbRed = m(pal.accent);
    l.kerbWhite = l.line;
    l.pillar = m(mixc(darker(pal.track, 1.3f), {0.8f, 0.8f, 0.8f, 1}, 0.35f));
    l.ground = m(pal.ground);
    l.gold = m({1.0f, 0.78f, 0.12f, 1}, "Reflective/Bumped Specular");
    l.white = l.line;
    l.black = l.chevron;
    l.post = m(darker(pal.accent, 0.85f));
    l.rock = m(mixc({0.55f, 0.53f, 0.5f, 1}, pal.prop, 0.3f));
    l.trunk = m({0.45f, 0.3f, 0.18f, 1});
    l.crown = m(pal.prop);
    l.tower = m(mixc(pal.track, {0.9f, 0.9f, 0.9f, 1}, 0.3f));
    l.towerTop = m(pal.accent);
    l.cone = m({1.0f, 0.45f, 0.05f, 1});
    return l;
}

// Road surface, sides, lines, kerbs and the collider, piece by piece.
void TrackBuilder::buildRoad(GameObject* root, const TrackLayout& trackLayout,
                             const TrackLooks& looks) {
    GameObject* track = child(root, "Track");
    Batch road, line, ramp, chevron, plank, side, kerbR, kerbW;
    CollisionMesh col;
    auto starts = TrackGeometry::layOut(trackLayout);
    const auto& pieces = trackLayout.pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TrackPiece& p = pieces[i];
        // Pieces without road add no geometry, but layOut has already counted their length and
        // rise, so the road after a gap starts in the right place.
        if (!p.hasRoad()) continue;
        float L = p.arcLength();
        // Segments are at most 2 m long, and on curves they also turn at most 3 degrees. A 90
        // degree curve of radius 20 is 31.4 m long: length asks for 16 segments, the angle for 30,
        // and 30 is used.
        int n = std::max(1, static_cast<int>(std::ceil(L / 2.0f)));
        if (p.kind == TrackPieceKind::Curve)
            n = std::max(n, static_cast<int>(std::ceil(std::abs(p.angle) / 3.0f)));
        bool isRamp = p.kind == TrackPieceKind::Ramp || p.kind == TrackPieceKind::Kicker;
        std::vector<TrackSample> s;
        for (int k = 0; k <= n; ++k)
            s.push_back(TrackGeometry::sample(p, starts[i], static_cast<float>(k) / n));
        // Collider vertices: top left, top right, bottom left, bottom right per sample.
        std::vector<uint32_t> idx;
        // Four vertices per sample make the offsets below work: section k starts at idx[4 * k].
        // Pieces do not share vertices, so each one adds its own section at a joint.
        for (const auto& q : s) {
            glm::vec3 hr = q.right() * (q.width * 0.5f), down = -q.up() * kThickness;
            idx.push_back(col.add(q.centre - hr));
            idx.push_back(col.add(q.centre + hr));
            idx.push_back(col.add(q.centre - hr + down));
            idx.push_back(col.add(q.centre + hr + down));
        }
        for (int k = 0; k < n; ++k) {
            const TrackSample &a = s[static_cast<size_t>(k)], &b = s[static_cast<size_t>(k + 1)];
            uint32_t* ia = &idx[static_cast<size_t>(4 * k)];
            uint32_t* ib = &idx[static_cast<size_t>(4 * (k + 1))];
            // top (normal up), right side, left side; the bottom is drawn but not collided
            col.quad(ia[0], ia[1], ib[1], ib[0]);
            col.quad(ia[1], ia[3], ib[3], ib[1]);
            col.quad(ia[2], ia[0], ib[0], ib[2]);
            auto V = [&](uint32_t j) { return col.vertices[j]; };
            Batch* top = &road;
            if (p.kind == TrackPieceKind::Plank) top = &plank;
            // Stripes follow the distance from the start of the piece. An 8 m ramp starting at
            // distance 0 has segments at 0, 2, 4 and 6 m, which come out as ramp, chevron, ramp,
            // chevron.
            if (isRamp)
                top = (static_cast<int>((a.distance - starts[i].distance) / 2.0f) % 2) ? &chevron
                                                                                       : &ramp;
            top->quad(V(ia[0]), V(ia[1]), V(ib[1]), V(ib[0]));
            side.quad(V(ia[1]), V(ia[3]), V(ib[3]), V(ib[1]));
            side.quad(V(ia[2]), V(ia[0]), V(ib[0]), V(ib[2]));
            side.quad(V(ia[3]), V(ia[2]), V(ib[2]), V(ib[3]));
            // painted lines and kerbs float a little above the surface
            if (p.kind == TrackPieceKind::Straight || p.kind == TrackPieceKind::Curve) {
                glm::vec3 lift = a.up() * 0.03f, liftB = b.up() * 0.03f;
                bool kerb = p.kind == TrackPieceKind::Curve;
                // Kerbs start at the road's edge, painted lines half a metre inside it. On a road
                // 10 m wide a line covers 4.5 to 4.2 m from the centre and a kerb 5.0 to 4.1 m.
                float inA = a.width * 0.5f - (kerb ? 0.0f : 0.5f),
                      inB = b.width * 0.5f - (kerb ? 0.0f : 0.5f);
                float w = kerb ? 0.9f : 0.3f;
                Batch* paint = &line;
                if (kerb) paint = (k % 2) ? &kerbR : &kerbW;
                for (float sgn : {-1.0f, 1.0f}) {
                    glm::vec3 a0 = a.centre + a.right() * (sgn * inA) + lift;
                    glm::vec3 a1 = a.centre + a.right() * (sgn * (inA - w)) + lift;
                    glm::vec3 b0 = b.centre + b.right() * (sgn * inB) + liftB;
                    glm::vec3 b1 = b.centre + b.right() * (sgn * (inB - w)) + liftB;
                    // Mirroring to the left side reverses the corner order, so the two sides list
                    // their corners differently to keep both strips facing up.
                    if (sgn < 0)
                        paint->quad(a0, a1, b1, b0);
                    else
                        paint->quad(a1, a0, b0, b1);
                }
            }
        }
        // end caps where the road stops at a gap or ledge
        auto cap = [&](const uint32_t* c, bool front) {
            auto V = [&](uint32_t j) { return col.vertices[j]; };
            if (front)  // the far end, facing on along the road
                side.quad(V(c[0]), V(c[1]), V(c[3]), V(c[2]));
            else
                side.quad(V(c[1]), V(c[0]), V(c[2]), V(c[3]));
        };
        // The first and last pieces count as having no road beyond them. Caps go into the drawn
        // sides only, not into the collider.
        if (i == 0 || !pieces[i - 1].hasRoad()) cap(&idx[0], false);
        if (i + 1 == pieces.size() || !pieces[i + 1].hasRoad()) cap(&idx[idx.size() - 4], true);
    }
    // The vertices and indices are moved out here, so nothing after this line may read col. The
    // batches hold their own copies of the positions and can still be turned into renderers.
    track->addComponent<engine::MeshCollider>(std::move(col.vertices), std::move(col.indices));
    addRenderer(track, "Road", road, looks.road);
    addRenderer(track, "Lines", line, looks.line);
    addRenderer(track, "Ramps", ramp, looks.ramp);
    addRenderer(track, "Chevrons", chevron, looks.chevron);
    addRenderer(track, "Planks", plank, looks.plank);
    addRenderer(track, "Sides", side, looks.side);
    addRenderer(track, "KerbsRed", kerbR, looks.kerbRed);
    addRenderer(track, "KerbsWhite", kerbW, looks.kerbWhite);

    // pillars down to the ground make the height read at a glance
    GameObject* pillars = child(root, "Pillars");
    float next = 20.0f;
    int count = 0;
    for (const auto& q : TrackGeometry::roadSamples(trackLayout, 4.0f)) {
        if (q.distance < next) continue;
        // The next mark moves on before the height test, so a stretch that is too low uses up its
        // turn and the spacing starts again from there.
        next = q.distance + kPillarSpacing;
        float top = q.centre.y - kThickness;
        // A pillar reaches from the ground to the underside of the slab: with the road at 10 m its
        // top is at 9.4 and its centre at 4.7. Road lower than 1.6 m gets none.
        if (top < 1.0f) continue;
        MeshRenderer::addPrimitiveChild(pillars, "Pillar" + std::to_string(count++), Primitive::Box,
                                        looks.pillar, glm::vec3(q.centre.x, top * 0.5f, q.centre.z),
                                        glm::vec3(1.6f, top, 1.6f), glm::vec3(0, q.heading, 0));
    }
    MeshRenderer::markStatic(track);
    MeshRenderer::markStatic(pillars);
}

// Lays a chain of trigger boxes under the track, gaps included, that follows its height and
// heading. A car leaving the road high up thus meets a box well before the ground.
void TrackBuilder::buildFallOutBelow(GameObject* fall, const TrackLayout& trackLayout,
                                     const std::string& tag, const std::string& prefix) {
    auto starts = TrackGeometry::layOut(trackLayout);
    int count = 0;
    const auto& pieces = trackLayout.pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TrackPiece& p = pieces[i];
        float L = p.arcLength();
        int n = std::max(1, static_cast<int>(std::ceil(L / kFallSegment)));
        // A gap has no road width to go by, so it takes the wider of its neighbours; a missing
        // neighbour counts as 10 m.
        float width = p.hasRoad() ? p.width
                                  : std::max(i > 0 ? pieces[i - 1].width : 10.0f,
                                             i + 1 < pieces.size() ? pieces[i + 1].width : 10.0f);
        for (int k = 0; k < n; ++k) {
            TrackSample a = TrackGeometry::sample(p, starts[i], static_cast<float>(k) / n);
            TrackSample b = TrackGeometry::sample(p, starts[i], static_cast<float>(k + 1) / n);
            TrackSample m = TrackGeometry::sample(p, starts[i], (k + 0.5f) / n);
            float minY = std::min({a.centre.y, b.centre.y, m.centre.y});
            // Over a gap or drop the whole piece uses its lower end. Falling from 20 m to 15 m,
            // each box has its top at 7 m, below the landing, instead of stepping down with the
            // samples.
            if (!p.hasRoad()) minY = std::min(minY, starts[i].position.y + std::min(0.0f, p.rise));
            float topY = minY - kFallBelow;
            // In numbers, a box is left out when the road's lowest point is under 14.5 m, since 8
            // m of clearance and 6 m of depth would bring its bottom below 0.5 m.
            if (topY - kFallDepth < 0.5f) continue;  // the ground volume covers it
            float len = glm::length(glm::vec2(b.centre.x - a.centre.x, b.centre.z - a.centre.z));
            // a curve's chord misses its bulge: widen by the sagitta
            float sag = p.kind == TrackPieceKind::Curve ? len * len / (8.0f * p.radius) : 0.0f;
            // The extra 4 m of length makes neighbouring boxes overlap by 2 m at each end, which
            // closes the wedges between boxes of different heading. With a 10 m chord on a radius
            // of 20, sag is 0.625 m and is added on both sides.
            glm::vec3 size(width + 2 * kFallMargin + 2 * sag, kFallDepth, len + 4.0f);
            glm::vec3 centre((a.centre.x + b.centre.x) * 0.5f, topY - kFallDepth * 0.5f,
                             (a.centre.z + b.centre.z) * 0.5f);
            // The inverse of dirOf, taken from the chord between both ends, so that on a curve the
            // box lies along its segment instead of along the heading at its start.
            float heading = std::atan2(-(b.centre.x - a.centre.x), -(b.centre.z - a.centre.z));
            trigger(fall, prefix + std::to_string(count++), tag, centre,
                    glm::vec3(0, heading * 180.0f / kPi, 0), size);
        }
    }
}

GameObject* TrackBuilder::buildFinish(GameObject* root, const TrackLayout& trackLayout,
                                      const LevelPose& pose, const TrackLooks& looks) {
    // the road width at the finish
    float width = 10.0f, best = 1e9f;
    for (const auto& q : TrackGeometry::roadSamples(trackLayout, 2.0f)) {
        float d = glm::length(q.centre - pose.position);
        if (d < best) best = d, width = q.width;
    }
    GameObject* fin = child(root, "Finish", pose.position, pose.rotation);
    fin->setTag("finish");
    auto* box = fin->addComponent<engine::BoxCollider>(glm::vec3(width + 4.0f, 6.0f, 3.0f));
    // Raising the 6 m box by half its height puts its bottom at the level of the pose. It is 4 m
    // wider than the road, so a car crossing near the edge still touches it.
    box->setCenter(glm::vec3(0, 3.0f, 0));
    box->setTrigger(true);
    GameObject* gate = child(fin, "FinishGate");
    // For a 10 m road half is 5.8, so the inner faces of the 0.6 m posts stand half a metre
    // outside the road.
    float half = width * 0.5f + 0.8f;
    for (float sgn : {-1.0f, 1.0f})
        MeshRenderer::addPrimitiveChild(gate, sgn < 0 ? "PostLeft" : "PostRight", Primitive::Box,
                                        looks.post, glm::vec3(sgn * half, 3.5f, 0),
                                        glm::vec3(0.6f, 7.0f, 0.6f));
    // Cells are about a metre wide and fill the span exactly: 11.6 m rounds to 12 cells of about
    // 0.967 m. The banner and the strip on the road share this grid.
    int cells = std::max(4, static_cast<int>(std::round(2 * half)));
    float cw = 2 * half / cells;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < cells; ++c)
            MeshRenderer::addPrimitiveChild(
                gate, "Check", Primitive::Box, ((row + c) % 2) ? looks.black : looks.white,
                glm::vec3(-half + cw * (c + 0.5f), 6.4f + 0.8f * row, 0),
                glm::vec3(cw, 0.8f, 0.3f));
    // a checker strip on the road
    for (int c = 0; c < cells; ++c)
        for (int row = 0; row < 2; ++row)
            MeshRenderer::addPrimitiveChild(
                gate, "Line", Primitive::Box, ((row + c) % 2) ? looks.black : looks.white,
                glm::vec3(-half + cw * (c + 0.5f), 0.02f, (row - 0.5f) * cw),
                glm::vec3(cw, 0.04f, cw));
    MeshRenderer::markStatic(gate);
    return fin;
}

void TrackBuilder::buildCoins(GameObject* root, const std::vector<LevelCoin>& coinList,
                              const TrackLooks& looks) {
    GameObject* coins = child(root, "Coins");
    for (size_t i = 0; i < coinList.size(); ++i) {
        const LevelCoin& c = coinList[i];
        // The trigger is a 3 m cube, far larger than the disc, so a near pass still collects the
        // coin. It stays on the parent, and only the child below is tilted and spun.
        GameObject* coin = trigger(coins, "Coin" + std::to_string(i), "Coin", c.position,
                                   glm::vec3(0), glm::vec3(3.0f, 3.0f, 3.0f));
        coin->addComponent<NumberCoin>()->number = c.number;
        // The spinner's forward axis points up, so it turns the disc about the vertical.
        GameObject* spin = child(coin, "Spin", glm::vec3(0), glm::vec3(90, 0, 0));
        spin->addComponent<RoateObject>()->RotationSpeed = -150;
        MeshRenderer::addPrimitiveChild(spin, "Disc", Primitive::Cylinder, looks.gold, glm::vec3(0),
                                        glm::vec3(1.3f, 0.2f, 1.3f));
    }
}

// The scale multiplies offsets as well as sizes, so parts keep their fit at any scale. A tower at
// scale 2 is 28 m high with its centre at 14 m, still standing on the prop's position.
void TrackBuilder::buildProps(GameObject* root, const std::vector<LevelProp>& propList,
                              const TrackLooks& l) {
    GameObject* props = child(root, "Props");
    int i = 0;
    for (const LevelProp& p : propList) {
        float s = p.scale;
        GameObject* g =
            child(props, "Prop" + std::to_string(i++), p.position, glm::vec3(0, p.yaw, 0));
        switch (p.kind) {
            case LevelPropKind::Rock:
                MeshRenderer::addPrimitiveChild(
                    g, "Rock", Primitive::Sphere, l.rock, glm::vec3(0, 0.6f * s, 0),
                    glm::vec3(3.0f, 2.2f, 2.5f) * s, glm::vec3(8, 0, 12));
                break;
            case LevelPropKind::Tree:
                MeshRenderer::addPrimitiveChild(g, "Trunk", Primitive::Cylinder, l.trunk,
                                                glm::vec3(0, 1.5f * s, 0),
                                                glm::vec3(0.6f, 3.0f, 0.6f) * s);
                MeshRenderer::addPrimitiveChild(g, "Crown", Primitive::Sphere, l.crown,
                                                glm::vec3(0, 4.2f * s, 0),
                                                glm::vec3(3.2f, 3.8f, 3.2f) * s);
                break;
            case LevelPropKind::Tower:
                MeshRenderer::addPrimitiveChild(g, "Tower", Primitive::Box, l.tower,
                                                glm::vec3(0, 7.0f * s, 0),
                                                glm::vec3(3.0f, 14.0f, 3.0f) * s);
                MeshRenderer::addPrimitiveChild(g, "Top", Primitive::Box, l.towerTop,
                                                glm::vec3(0, 14.6f * s, 0),
                                                glm::vec3(4.4f, 1.4f, 4.4f) * s);
                break;
            case LevelPropKind::Cone:
                MeshRenderer::addPrimitiveChild(g, "Cone", Primitive::Cylinder, l.cone,
                                                glm::vec3(0, 0.6f * s, 0),
                                                glm::vec3(0.8f, 1.2f, 0.8f) * s);
                // The band is slightly wider than the cone, so its surface stays outside the
                // cone's instead of coinciding with it.
                MeshRenderer::addPrimitiveChild(g, "Band", Primitive::Cylinder, l.white,
                                                glm::vec3(0, 0.75f * s, 0),
                                                glm::vec3(0.84f, 0.2f, 0.84f) * s);
                break;
        }
    }
    MeshRenderer::markStatic(props);
}

glm::vec3 TrackSample::forward() const {
    return dirOf(heading);
}
// Tilts the level right vector by the bank: at 10 degrees the edge of a 10 m road is about 0.87 m
// above the centre. The slope along the road is not included here or in up(), so the slab's
// thickness on an unbanked ramp is measured vertically.
glm::vec3 TrackSample::right() const {
    float b = radians(bank);
    return rightOf(heading) * std::cos(b) + glm::vec3(0, 1, 0) * std::sin(b);
}
glm::vec3 TrackSample::up() const {
    float b = radians(bank);
    return -rightOf(heading) * std::sin(b) + glm::vec3(0, 1, 0) * std::cos(b);
}

// Returns one entry more than there are pieces, the last being the end of the track; length() and
// at() read the total distance from it. An empty track gives just its start, so back() is always
// valid.
std::vector<TrackGeometry::PieceStart> TrackGeometry::layOut(const TrackLayout& track) {
    std::vector<PieceStart> out;
    PieceStart cur{track.start, track.heading, 0.0f};
    for (const TrackPiece& p : track.pieces) {
        out.push_back(cur);
        TrackSample end = sample(p, cur, 1.0f);
        cur = {end.centre, end.heading, cur.distance + p.arcLength()};
    }
    out.push_back(cur);
    return out;
}

// Assumes u within 0 to 1 and leaves q.piece for the caller to fill in. Distance is measured in
// the horizontal plane, so a climb adds height but no length.
TrackSample TrackGeometry::sample(const TrackPiece& p, const PieceStart& start, float u) {
    TrackSample q;
    float L = p.arcLength();
    float s = L * u;
    float h0 = radians(start.heading);
    glm::vec3 c = start.position;
    if (p.kind == TrackPieceKind::Curve) {
        // closed form of the heading turning evenly along the arc
        float k = radians(p.angle) / L;
        float h = h0 + k * s;
        c.x += (std::cos(h) - std::cos(h0)) / k;
        c.z -= (std::sin(h) - std::sin(h0)) / k;
        q.heading = start.heading + p.angle * u;
    } else {
        c.x -= std::sin(h0) * s;
        c.z -= std::cos(h0) * s;
        q.heading = start.heading;
    }
    c.y += p.rise * heightProfile(p, u);
    q.centre = c;
    q.bank = bankAt(p, u);
    q.width = p.width;
    q.distance = start.distance + s;
    return q;
}

// Both ends of each road piece are included, so joined pieces give two samples at the same
// distance, and a gap shows as a jump in distance. A step of zero or less is treated as 0.1 m,
// which avoids dividing by zero.
std::vector<TrackSample> TrackGeometry::roadSamples(const TrackLayout& track, float step) {
    std::vector<TrackSample> out;
    auto starts = layOut(track);
    for (size_t i = 0; i < track.pieces.size(); ++i) {
        const TrackPiece& p = track.pieces[i];
        if (!p.hasRoad()) continue;
        int n = std::max(1, static_cast<int>(std::ceil(p.arcLength() / std::max(0.1f, step))));
        if (p.kind == TrackPieceKind::Curve)
            n = std::max(n, static_cast<int>(std::ceil(std::abs(p.angle) / 3.0f)));
        for (int k = 0; k <= n; ++k) {
            TrackSample q = sample(p, starts[i], static_cast<float>(k) / n);
            q.piece = static_cast<int>(i);
            out.push_back(q);
        }
    }
    return out;
}

float TrackPiece::arcLength() const {
    if (kind == TrackPieceKind::Curve) return radius * std::abs(angle) * kPi / 180.0f;
    return length;
}

float TrackGeometry::length(const TrackLayout& track) {
    return layOut(track).back().distance;
}

// Unlike roadSamples, this can also return a point over a gap, as those pieces take up distance
// too. Distances outside the track are clamped to its ends.
TrackSample TrackGeometry::at(const TrackLayout& track, float distance) {
    auto starts = layOut(track);
    if (track.pieces.empty()) {
        TrackSample q;
        q.centre = track.start;
        q.heading = track.heading;
        return q;
    }
    distance = std::clamp(distance, 0.0f, starts.back().distance);
    for (size_t i = 0; i < track.pieces.size(); ++i) {
        float L = track.pieces[i].arcLength();
        // A distance exactly on a joint belongs to the earlier piece. The last piece accepts
        // whatever remains, so rounding in the summed lengths cannot leave the loop without a
        // result.
        if (distance <= starts[i].distance + L || i + 1 == track.pieces.size()) {
            float u = L > 0 ? (distance - starts[i].distance) / L : 0.0f;
            TrackSample q = sample(track.pieces[i], starts[i], std::clamp(u, 0.0f, 1.0f));
            q.piece = static_cast<int>(i);
            return q;
        }
    }
    return {};
}

GameObject* TrackBuilder::child(GameObject* parent, const std::string& name, glm::vec3 pos,
                                glm::vec3 euler) {
    GameObject* g = parent->scene().createObject(name, parent);
    g->transform().setLocalPosition(pos);
    g->transform().setLocalEulerAngles(euler);
    return g;
}

GameObject* TrackBuilder::trigger(GameObject* parent, const std::string& name,
                                  const std::string& tag, glm::vec3 pos, glm::vec3 euler,
                                  glm::vec3 size) {
    GameObject* g = child(parent, name, pos, euler);
    g->setTag(tag);
    auto* box = g->addComponent<engine::BoxCollider>(size);
    box->setTrigger(true);
    return g;
}

// Only road centres and prop positions are measured, so the margin has to cover half the road's
// width and the size of the props. Height is not padded. With no road and no props lo stays above
// hi, so callers need at least one of them.
void TrackBuilder::bounds(const TrackLayout& track, const std::vector<LevelProp>& props,
                          float margin, glm::vec3& lo, glm::vec3& hi) {
    lo = glm::vec3(1e9f);
    hi = glm::vec3(-1e9f);
    for (const auto& q : TrackGeometry::roadSamples(track, 6.0f)) {
        lo = glm::min(lo, q.centre);
        hi = glm::max(hi, q.centre);
    }
    for (const auto& p : props) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    lo -= glm::vec3(margin, 0, margin);
    hi += glm::vec3(margin, 0, margin);
}

GameObject* TrackBuilder::buildGround(GameObject* root, glm::vec3 lo, glm::vec3 hi,
                                      const TrackLooks& looks) {
    GameObject* ground =
        child(root, "Ground", glm::vec3((lo.x + hi.x) * 0.5f, 0, (lo.z + hi.z) * 0.5f));
    MeshRenderer::addPrimitiveChild(ground, "Plane", Primitive::Plane, looks.ground, glm::vec3(0),
                                    glm::vec3(hi.x - lo.x, 1, hi.z - lo.z));
    // The box is 2 m thick and centred at -1, which puts its top at height 0, where pillars end
    // and catcher boxes begin. Only x and z of lo and hi are used.
    auto* floor =
        ground->addComponent<engine::BoxCollider>(glm::vec3(hi.x - lo.x, 2.0f, hi.z - lo.z));
    floor->setCenter(glm::vec3(0, -1.0f, 0));
    return ground;
}

// Lays low boxes on the ground, from 0 to 1.5 m, beneath the parts of the road higher than
// minHeight. Lower road is left out, so cars driving there do not touch them.
void TrackBuilder::buildGroundCatchers(GameObject* parent, const TrackLayout& track,
                                       float minHeight, const std::string& tag,
                                       const std::string& prefix) {
    // Runs of samples above minHeight, cut into boxes of about kFallSegment along the road.
    auto samples = TrackGeometry::roadSamples(track, 2.0f);
    int count = 0;
    size_t i = 0;
    while (i < samples.size()) {
        if (samples[i].centre.y <= minHeight) {
            ++i;
            continue;
        }
        size_t j = i;
        // On a straight with samples every 2 m, a run starting at 0 ends at 8 and the next begins
        // at 10. The 2.5 m added to the length carries each box 1.25 m past its ends, so the two
        // overlap by half a metre.
        while (j + 1 < samples.size() && samples[j + 1].centre.y > minHeight &&
               samples[j + 1].distance - samples[i].distance < kFallSegment)
            ++j;
        const TrackSample &a = samples[i], &b = samples[j];
        glm::vec3 mid = (a.centre + b.centre) * 0.5f;
        float len = glm::length(glm::vec2(b.centre.x - a.centre.x, b.centre.z - a.centre.z));
        // A run of a single sample has no direction of its own, so the box takes the road's
        // heading there.
        float heading =
            len > 0.01f
                ? std::atan2(-(b.centre.x - a.centre.x), -(b.centre.z - a.centre.z)) * 180.0f / kPi
                : a.heading;
        float width = std::max(a.width, b.width) + 2 * kFallMargin;
        trigger(parent, prefix + std::to_string(count++), tag, glm::vec3(mid.x, 0.75f, mid.z),
                glm::vec3(0, heading, 0), glm::vec3(width, 1.5f, len + 2.5f));
        i = j + 1;
    }
}
