/*
 * Turns arena data into scene objects. Each arena gets one root object that carries a record
 * component, and everything else is made below that root with local poses: first the solid
 * geometry, ground and fall-out volume, then spawn points and routes, then health points and
 * pickups. The record gathers pointers to the spawn points, routes and health points as they are
 * made, so their push order is the index other code sees. A finished root is switched off before
 * its record is returned. Building a whole set repeats this per filled level slot and collects the
 * floor renderers alongside.
 */
#include "modes/derby/DerbyArenaBuilder.h"

#include <algorithm>
#include <string>

#include "menu/motions/RoateObject.h"
#include "modes/derby/BulletDerby.h"
#include "modes/derby/CoinDerby.h"
#include "modes/derby/CoinDerbyParent.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/WaypointRoute.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitive;

namespace {

constexpr float kCarClearance = 1.0f;  // a car's middle above the floor it starts on

GameObject* child(GameObject* parent, const std::string& name, glm::vec3 pos = glm::vec3(0),
                  glm::vec3 euler = glm::vec3(0)) {
    GameObject* g = parent->scene().createObject(name, parent);
    g->transform().setLocalPosition(pos);
    g->transform().setLocalEulerAngles(euler);
    return g;
}

// A solid box: looks and collider follow its scale.
MeshRenderer* solid(GameObject* parent, const std::string& name, const DerbyBox& b,
                    std::shared_ptr<Material> m) {
    GameObject* g = child(parent, name, b.center, b.rotation);
    g->transform().setLocalScale(b.size);
    MeshRenderer* r = MeshRenderer::addPrimitive(g, Primitive::Box, std::move(m));
    g->addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    return r;
}

// The renderer of the first floor box goes out through floorOut, which may be null. With no floor
// boxes the caller's pointer is left as it was, so the caller has to initialise it.
void buildArena(GameObject* root, const DerbyArena& a, MeshRenderer** floorOut) {
    GameObject* arena = child(root, "Arena");
    auto floor = Material::create("Standard", a.palette.floor);
    auto wall = Material::create("Standard", a.palette.wall);
    auto accent = Material::create("Standard", a.palette.accent);
    auto dark = Material::create("Standard", {0.12f, 0.12f, 0.14f, 1});
    auto barrel = Material::create("Reflective/Bumped Specular", {0.85f, 0.18f, 0.12f, 1});
    for (size_t i = 0; i < a.floors.size(); ++i) {
        MeshRenderer* r = solid(arena, "Floor" + std::to_string(i), a.floors[i], floor);
        if (i == 0 && floorOut) *floorOut = r;
    }
    for (size_t i = 0; i < a.walls.size(); ++i) {
        const DerbyBox& w = a.walls[i];
        solid(arena, "Wall" + std::to_string(i), w, wall);
        // A striped cap reads as a barrier from far off.
        DerbyBox cap = w;
        // Half the wall height plus half the cap's own 0.16 thickness rests the cap on the wall's
        // top face. A wall centred at y = 1 and 2 high ends at 2, so its cap is centred at 2.08
        // and spans 2.00 to 2.16. The shift is along the arena's Y axis and ignores the wall's
        // rotation, so this holds for walls turned about Y only.
        cap.center.y += w.size.y * 0.5f + 0.08f;
        cap.size.y = 0.16f;
        // The cap overhangs the wall by 0.025 on each side, which keeps their side faces from
        // lying in one plane. It gets no collider, so the wall's box alone decides what a car
        // hits.
        cap.size.x += 0.05f;
        cap.size.z += 0.05f;
        GameObject* c = child(arena, "WallCap" + std::to_string(i), cap.center, cap.rotation);
        c->transform().setLocalScale(cap.size);
        MeshRenderer::addPrimitive(c, Primitive::Box, accent)->castShadows = false;
    }
    for (size_t i = 0; i < a.ramps.size(); ++i)
        solid(arena, "Ramp" + std::to_string(i), a.ramps[i], accent);
    for (size_t i = 0; i < a.hazards.size(); ++i) {
        const DerbyHazard& h = a.hazards[i];
        // The hazard's position is the foot of the barrel, while its box and drum are centred on
        // their object, hence the lift by half the height.
        GameObject* g = child(arena, "Barrel" + std::to_string(i),
                              h.position + glm::vec3(0, h.height * 0.5f, 0));
        g->setTag("destructor");
        // The box is a little narrower than the drum's diameter, because a square as wide as the
        // drum would stick out further at its corners. With radius 0.5 the drum is 1.0 wide and
        // the box 0.9.
        g->addComponent<engine::BoxCollider>(glm::vec3(h.radius * 1.8f, h.height, h.radius * 1.8f));
        MeshRenderer::addPrimitiveChild(g, "Drum", Primitive::Cylinder, barrel, glm::vec3(0),
                                        glm::vec3(h.radius * 2, h.height, h.radius * 2));
        // Slightly wider than the drum, or the band would be hidden inside it.
        MeshRenderer::addPrimitiveChild(
            g, "Band", Primitive::Cylinder, accent, glm::vec3(0),
            glm::vec3(h.radius * 2.05f, h.height * 0.18f, h.radius * 2.05f));
        MeshRenderer::addPrimitiveChild(g, "Lid", Primitive::Cylinder, dark,
                                        glm::vec3(0, h.height * 0.5f, 0),
                                        glm::vec3(h.radius * 1.6f, 0.04f, h.radius * 1.6f));
    }
    // Runs after the last arena piece is attached, since a child added later would miss the layer.
    // The ground and the fall-out volume hang on the root instead and so keep out of it.
    engine::Physics::setLayerRecursively(*arena, DerbyArenaBuilder::kArenaLayer);
    MeshRenderer::markStatic(arena);

    // The ground far below, so a fall reads as a fall.
    auto ground = Material::create("Standard", a.palette.ground);
    MeshRenderer::addPrimitiveChild(root, "Ground", Primitive::Plane, ground,
                                    glm::vec3(0, a.fallOutY - 4.0f, 0), glm::vec3(900, 1, 900));
    // The box is 8 high and centred 4 below fallOutY, so its top face lies exactly at fallOutY.
    // With fallOutY = -10 it spans -18 to -10 and the visible ground sits at -14: a falling car
    // enters the trigger before it reaches the ground.
    GameObject* fall = child(root, "FallOut", glm::vec3(0, a.fallOutY - 4.0f, 0));
    fall->setTag("collider");
    fall->addComponent<engine::BoxCollider>(glm::vec3(900, 8, 900))->setTrigger(true);
}

GameObject* marker(GameObject* parent, const std::string& name, glm::vec3 pos, float yaw = 0) {
    return child(parent, name, pos, glm::vec3(0, yaw, 0));
}

void buildPickups(GameObject* root, const DerbyArena& a) {
    auto gold = Material::create("Reflective/Bumped Specular", {1.0f, 0.8f, 0.1f, 1});
    auto red = Material::create("Reflective/Bumped Specular", {0.9f, 0.2f, 0.15f, 1});
    auto grey = Material::create("Standard", {0.8f, 0.8f, 0.82f, 1});
    auto crate = Material::create("Standard", {0.3f, 0.38f, 0.2f, 1});
    auto band = Material::create("Standard", {0.98f, 0.8f, 0.1f, 1});

    // The spawner treats its direct children as markers, so nothing but markers may be parented
    // here; the coins get their own parent for that reason.
    GameObject* markers = child(root, "CoinMarkers");
    for (size_t i = 0; i < a.coinMarkers.size(); ++i)
        marker(markers, "CoinMarker" + std::to_string(i), a.coinMarkers[i] + glm::vec3(0, 1.0f, 0));
    auto* spawner = markers->addComponent<CoinDerbyParent>();
    GameObject* coins = child(root, "Coins");
    for (int i = 0; i < a.coinCount; ++i) {
        // Coins are created at their parent's origin, and the spawner moves them onto markers once
        // it starts.
        GameObject* c = child(coins, "Coin" + std::to_string(i));
        c->setTag("Coin");
        c->addComponent<engine::BoxCollider>(glm::vec3(1.6f, 2.0f, 1.6f))->setTrigger(true);
        c->addComponent<CoinDerby>()->parentCoin = markers;
        GameObject* spin = child(c, "Spin");
        spin->addComponent<RoateObject>()->RotationSpeed = 120;
        MeshRenderer::addPrimitiveChild(spin, "Disc", Primitive::CylinderX, gold, glm::vec3(0),
                                        glm::vec3(0.18f, 1.0f, 1.0f));
        spawner->coin.push_back(c);
    }

    // An arena has at least one rocket pickup, even when its data says zero. The data must list at
    // least as many rocket places as pickups, because each pickup k takes place k as its starting
    // position.
    int pickups = std::max(1, a.rocketPickups);
    for (int k = 0; k < pickups; ++k) {
        std::string n = k == 0 ? "" : std::to_string(k);
        GameObject* places = child(root, "RocketPlaces" + n);
        // Deals the places out in turn, so no two pickups share one and they can't land on each
        // other. With 2 pickups and 5 places, pickup 0 gets places 0, 2 and 4, and pickup 1 gets 1
        // and 3.
        for (size_t i = static_cast<size_t>(k); i < a.rocketPlaces.size();
             i += static_cast<size_t>(pickups))
            marker(places, "RocketPlace" + std::to_string(i),
                   a.rocketPlaces[i] + glm::vec3(0, 1.0f, 0));
        GameObject* ammo = child(root, "BulletDerby" + n,
                                 a.rocketPlaces[static_cast<size_t>(k)] + glm::vec3(0, 1.0f, 0));
        ammo->setTag("BulletRocket");
        auto* bullet = ammo->addComponent<BulletDerby>();
        bullet->box = ammo->addComponent<engine::BoxCollider>(glm::vec3(1.8f, 2.0f, 1.8f));
        bullet->box->setTrigger(true);
        bullet->parentCoin = &places->transform();
        GameObject* look = child(ammo, "Look");
        look->addComponent<RoateObject>()->RotationSpeed = 90;
        // All visible parts hang under this one child, so a single entry covers crate, band and
        // rockets, while the trigger stays on the parent and doesn't spin.
        bullet->listChild.push_back(look);
        // An ammo crate: a military-green box with a yellow band, three rockets standing in it
        // with their red noses out, so it reads as "more rockets" and not as a health box.
        MeshRenderer::addPrimitiveChild(look, "Crate", Primitive::Box, crate,
                                        glm::vec3(0, -0.35f, 0), glm::vec3(1.3f, 0.7f, 0.9f));
        MeshRenderer::addPrimitiveChild(look, "Band", Primitive::Box, band, glm::vec3(0, -0.3f, 0),
                                        glm::vec3(1.34f, 0.18f, 0.94f));
        for (int r = 0; r < 3; ++r) {
            // Gives -0.38, 0 and 0.38. With a rocket radius of 0.12 the outer ones reach 0.50,
            // inside the crate's half width of 0.65.
            const float x = (r - 1) * 0.38f;
            const std::string id = std::to_string(r);
            // The crate's top is at y = 0 and the rocket spans -0.125 to 0.625, so its foot is
            // sunk in the crate and the nose sits on its tip.
            MeshRenderer::addPrimitiveChild(look, "Rocket" + id, Primitive::Cylinder, grey,
                                            glm::vec3(x, 0.25f, 0), glm::vec3(0.24f, 0.75f, 0.24f));
            MeshRenderer::addPrimitiveChild(look, "Nose" + id, Primitive::Sphere, red,
                                            glm::vec3(x, 0.62f, 0), glm::vec3(0.25f));
        }
    }
}

}  // namespace

LevelDataDerbyModeScript* DerbyArenaBuilder::build(const DerbyArena& a, engine::Scene& scene,
                                                   int floorIndex, MeshRenderer** floorOut) {
    GameObject* root = scene.createObject("DerbyLevel" + std::to_string(a.levelNumber));
    auto* rec = root->addComponent<LevelDataDerbyModeScript>();
    rec->LevelTimer = a.LevelTimer;
    rec->respawningTime = a.respawningTime;
    rec->Aispeed = a.Aispeed;
    rec->nextwaypoinypassRadius = a.nextwaypoinypassRadius;
    rec->totalAICars = static_cast<int>(a.opponents.size());
    rec->enviornmentno = floorIndex;
    buildArena(root, a, floorOut);

    GameObject* spawns = child(root, "SpawnPoints");
    // The player takes spawn point 0, which shifts the opponents by one: opponent i starts at
    // spawnPoint[i + 1] but uses waypoints[i] and opponentCars[i]. Keep this push ahead of the
    // loop.
    rec->spawnPoint.push_back(&marker(spawns, "SpawnPoint0",
                                      a.player.position + glm::vec3(0, kCarClearance, 0),
                                      a.player.yaw)
                                   ->transform());
    GameObject* routes = child(root, "Routes");
    for (size_t i = 0; i < a.opponents.size(); ++i) {
        const DerbyOpponentData& o = a.opponents[i];
        rec->spawnPoint.push_back(&marker(spawns, "SpawnPoint" + std::to_string(i + 1),
                                          o.start.position + glm::vec3(0, kCarClearance, 0),
                                          o.start.yaw)
                                       ->transform());
        GameObject* r = child(routes, "Route" + std::to_string(i));
        rec->waypoints.push_back(r->addComponent<engine::WaypointRoute>(o.route));
        rec->opponentCars.push_back(o.car);
    }
    GameObject* health = child(root, "HealthSpawnPoints");
    for (size_t i = 0; i < a.health.size(); ++i)
        rec->HealthSpawnPoint.push_back(&marker(health, "HealthSpawnPoint" + std::to_string(i),
                                                a.health[i] + glm::vec3(0, 1.0f, 0))
                                             ->transform());
    buildPickups(root, a);
    // Switched off only when complete. Roots are created without a position of their own, so
    // several active arenas would overlap.
    root->setActive(false);
    return rec;
}

// Records keep the level's slot as their index, and slot 0 is never built, so records[0] stays
// null, as does the record of an empty slot. Floor renderers are packed without holes: with only
// slots 1 and 3 filled, level 3 has records[3] but floor index 1.
DerbyArenaRecords DerbyArenaBuilder::buildAll(engine::Scene& scene, const DerbyArenaSet& set) {
    DerbyArenaRecords out;
    out.records.assign(set.levels.size(), nullptr);
    for (size_t n = 1; n < set.levels.size(); ++n) {
        if (!set.levels[n]) continue;
        MeshRenderer* floor = nullptr;
        // The list's size is read before the push below, so it is the index this arena's floor is
        // about to get. The push happens even when the floor is null, which keeps later indices in
        // step.
        out.records[n] =
            build(*set.levels[n], scene, static_cast<int>(out.floorRenderers.size()), &floor);
        out.floorRenderers.push_back(floor);
    }
    return out;
}

DerbyArenaRecords DerbyArenaBuilder::buildShipped(engine::Scene& scene) {
    return buildAll(scene, DerbyArenaFile::loadAll());
}
