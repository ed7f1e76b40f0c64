#include "modes/arena/OnlineArenaBuilder.h"

#include <string>

#include "modes/derby/LevelDataDerbyModeScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/WaypointRoute.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitive;

// Position and angles are relative to the parent, so a piece moves and turns with it.
GameObject* child(GameObject* parent, const std::string& name, glm::vec3 pos,
                  glm::vec3 euler = glm::vec3(0)) {
    GameObject* g = parent->scene().createObject(name, parent);
    g->transform().setLocalPosition(pos);
    g->transform().setLocalEulerAngles(euler);
    return g;
}

// A solid block: collider on the object, the look on a child so the object's scale stays 1.
GameObject* block(GameObject* parent, const std::string& name, glm::vec3 pos, glm::vec3 size,
                  std::shared_ptr<Material> look, glm::vec3 euler = glm::vec3(0)) {
    GameObject* g = child(parent, name, pos, euler);
    g->addComponent<engine::BoxCollider>(size);
    MeshRenderer::addPrimitiveChild(g, "Look", Primitive::Box, std::move(look), glm::vec3(0), size);
    return g;
}

// An invisible trigger: it reports cars passing through but does not stop them, and the tag tells
// the receiving script what was touched.
GameObject* volume(GameObject* parent, const std::string& name, const std::string& tag,
                   glm::vec3 pos, glm::vec3 size) {
    GameObject* g = child(parent, name, pos);
    g->setTag(tag);
    g->addComponent<engine::BoxCollider>(size)->setTrigger(true);
    return g;
}

// The safe zone's band: the four sides of the unit box, open at the top and the bottom, each
// side facing out and in, so a car inside the zone sees the band around it as well as one
// outside does (a closed box would tint the whole view from under its lid, and its inner faces
// are culled).
std::shared_ptr<engine::Mesh> openBand() {
    std::vector<glm::vec3> pos;
    std::vector<glm::vec2> uv;
    // Bottom corners of each side as a viewer outside sees them: left, then right.
    const struct {
        glm::vec3 left, right;
    } sides[] = {{{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}},
                 {{0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}},
                 {{0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}},
                 {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}}};
    const glm::vec3 up{0, 1, 0};
    auto tri = [&](glm::vec3 a, glm::vec2 ua, glm::vec3 b, glm::vec2 ub, glm::vec3 c,
                   glm::vec2 uc) {
        pos.insert(pos.end(), {a, b, c});
        uv.insert(uv.end(), {ua, ub, uc});
    };
    for (const auto& side : sides) {
        const glm::vec3 a = side.left, b = side.right, c = side.right + up, d = side.left + up;
        const glm::vec2 ua{0, 0}, ub{1, 0}, uc{1, 1}, ud{0, 1};
        tri(a, ua, b, ub, c, uc);  // outside
        tri(a, ua, c, uc, d, ud);
        tri(a, ua, c, uc, b, ub);  // inside
        tri(a, ua, d, ud, c, uc);
    }
    return engine::Mesh::fromTriangles(pos, uv);
}

}  // namespace

OnlineArenaObjects OnlineArenaBuilder::build(const OnlineArena& a, engine::Scene& scene) {
    OnlineArenaObjects out;
    for (int i = 0; i < kArenaRecord; ++i) {
        GameObject* unused = scene.createObject("OnlineLevel" + std::to_string(i));
        out.records.push_back(unused->addComponent<LevelDataDerbyModeScript>());
        unused->setActive(false);
    }
    GameObject* root = scene.createObject("OnlineLevel" + std::to_string(kArenaRecord));
    auto* rec = root->addComponent<LevelDataDerbyModeScript>();
    rec->LevelTimer = a.LevelTimer;
    rec->totalAICars = OnlineArena::kCars - 1;
    rec->respawningTime = a.respawningTime;
    rec->Aispeed = a.Aispeed;
    rec->nextwaypoinypassRadius = a.nextwaypoinypassRadius;
    rec->enviornmentno = 0;

    auto floorLook = Material::create("Standard", a.floorColor);
    auto wallLook = Material::create("Standard", a.wallColor);
    auto stripeLook = Material::create("Standard", a.stripeColor);
    auto rampLook = Material::create("Standard", a.rampColor);
    auto barrelLook = Material::create("Standard", a.barrelColor);
    const float hx = a.size.x * 0.5f, hz = a.size.y * 0.5f;

    // --- floor, walls and markings -------------------------------------------------------------
    GameObject* arena = child(root, "Arena", glm::vec3(0));
    GameObject* floor =
        block(arena, "Floor", {0, -0.5f, 0}, {a.size.x + 8, 1, a.size.y + 8}, floorLook);
    floor->setTag("Ground");
    const float t = 2.0f, h = a.wallHeight;
    block(arena, "WallNorth", {0, h * 0.5f, -hz - t * 0.5f}, {a.size.x + 2 * t, h, t}, wallLook);
    block(arena, "WallSouth", {0, h * 0.5f, hz + t * 0.5f}, {a.size.x + 2 * t, h, t}, wallLook);
    block(arena, "WallWest", {-hx - t * 0.5f, h * 0.5f, 0}, {t, h, a.size.y}, wallLook);
    block(arena, "WallEast", {hx + t * 0.5f, h * 0.5f, 0}, {t, h, a.size.y}, wallLook);
    // A white stripe along the foot of each wall and a centre ring read the arena's size.
    for (int s = 0; s < 4; ++s) {
        const bool ns = s < 2;
        const float sign = s % 2 == 0 ? -1.0f : 1.0f;
        glm::vec3 pos =
            ns ? glm::vec3(0, 0.02f, sign * (hz - 1.5f)) : glm::vec3(sign * (hx - 1.5f), 0.02f, 0);
        glm::vec3 size =
            ns ? glm::vec3(a.size.x - 2, 0.04f, 0.6f) : glm::vec3(0.6f, 0.04f, a.size.y - 2);
        MeshRenderer::addPrimitiveChild(arena, "Stripe" + std::to_string(s), Primitive::Box,
                                        stripeLook, pos, size);
    }
    MeshRenderer::addPrimitiveChild(arena, "CentreMark", Primitive::Cylinder, stripeLook,
                                    {0, 0.02f, 0}, {16, 0.04f, 16});
    MeshRenderer::addPrimitiveChild(arena, "CentreMarkInner", Primitive::Cylinder, floorLook,
                                    {0, 0.03f, 0}, {14.8f, 0.04f, 14.8f});
    for (size_t i = 0; i < a.ramps.size(); ++i) {
        const glm::vec3& r = a.ramps[i];
        GameObject* ramp = child(arena, "Ramp" + std::to_string(i), {r.x, 0, r.y}, {0, r.z, 0});
        MeshRenderer::addPrimitiveChild(ramp, "Look", Primitive::Wedge, rampLook, {0, 0.6f, 0},
                                        {6, 1.2f, 7});
        GameObject* slope = child(ramp, "Slope", {0, 0.55f, 0}, {-10, 0, 0});
        slope->addComponent<engine::BoxCollider>(glm::vec3(6, 0.3f, 7.1f));
    }
    for (size_t i = 0; i < a.barrels.size(); ++i) {
        const glm::vec2& b = a.barrels[i];
        GameObject* barrel = child(arena, "Barrel" + std::to_string(i), {b.x, 0.8f, b.y});
        barrel->setTag("destructor");
        barrel->addComponent<engine::BoxCollider>(glm::vec3(1.2f, 1.6f, 1.2f));
        MeshRenderer::addPrimitiveChild(barrel, "Look", Primitive::Cylinder, barrelLook,
                                        glm::vec3(0), {1.2f, 1.6f, 1.2f});
        MeshRenderer::addPrimitiveChild(barrel, "Band", Primitive::Cylinder, stripeLook,
                                        {0, 0.3f, 0}, {1.25f, 0.2f, 1.25f});
    }
    // A car that gets over a wall or through the floor lands in this.
    GameObject* fall = child(root, "FallOut", glm::vec3(0));
    volume(fall, "Below", "collider", {0, -8, 0}, {a.size.x + 200, 6, a.size.y + 200});

    // --- where the cars and pickups go ---------------------------------------------------------
    GameObject* spawns = child(root, "SpawnPoints", glm::vec3(0));
    for (size_t i = 0; i < a.spawnPoints.size(); ++i) {
        const glm::vec3& p = a.spawnPoints[i];
        GameObject* s =
            child(spawns, "SpawnPoint" + std::to_string(i), {p.x, 0.6f, p.y}, {0, p.z, 0});
        rec->spawnPoint.push_back(&s->transform());
    }
    GameObject* health = child(root, "HealthSpawnPoints", glm::vec3(0));
    for (size_t i = 0; i < a.healthSpawnPoints.size(); ++i) {
        const glm::vec2& p = a.healthSpawnPoints[i];
        GameObject* s = child(health, "HealthSpawnPoint" + std::to_string(i), {p.x, 0.8f, p.y});
        rec->HealthSpawnPoint.push_back(&s->transform());
    }
    GameObject* routes = child(root, "Waypoints", glm::vec3(0));
    for (size_t i = 0; i < a.routes.size(); ++i) {
        GameObject* r = child(routes, "Route" + std::to_string(i), glm::vec3(0));
        std::vector<glm::vec3> pts;
        for (const glm::vec2& p : a.routes[i]) pts.push_back({p.x, 0.5f, p.y});
        auto* route = r->addComponent<engine::WaypointRoute>(pts);
        route->setLoop(true);
        rec->waypoints.push_back(route);
    }

    // --- the safe zone: a translucent band that shrinks in the last minutes ---------------------
    GameObject* box = child(root, "boxWarning", {0, a.safeZone.y * 0.5f, 0});
    box->transform().setLocalScale(a.safeZone);
    box->setTag("WallDestroy");
    // Unit sized: the object's scale is the zone, so the trigger shrinks with it.
    box->addComponent<engine::BoxCollider>(glm::vec3(1))->setTrigger(true);
    auto band = Material::create("Transparent/Bumped Specular", {1.0f, 0.5f, 0.08f, 0.6f});
    // Bands across the height: the warning box scrolls them upwards, one repeat a second.
    band->mainTexture = engine::Texture::stripes(3, {1, 1, 1, 1}, {1, 1, 1, 0.15f});
    band->mainTextureScale = {8, 1};
    auto* look = box->addComponent<MeshRenderer>();
    look->mesh = openBand();
    look->material = band;
    look->castShadows = false;
    box->setActive(false);
    out.boxWarning = box;

    root->setActive(false);
    out.records.push_back(rec);
    return out;
}

OnlineArenaObjects OnlineArenaBuilder::buildShipped(engine::Scene& scene) {
    OnlineArenaLoad load = OnlineArenaFile::load(OnlineArenaFile::defaultPath());
    if (!load.ok()) {
        engine::logError("arena", "the online arena cannot be built: {}", load.error.text());
        return {};
    }
    return build(*load.level, scene);
}
