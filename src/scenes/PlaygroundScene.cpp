/*
 * Lays out a test field with props, a waypoint loop, computer cars and the player's car, then
 * gives it a look in a separate step. buildPlayground() makes only objects, physics and drivers,
 * so it can run without any rendering. dressPlayground() finds those objects by name and adds
 * meshes, a camera and a sky, so it must run afterwards, and a name changed in one must be changed
 * in the other.
 */
#include "scenes/PlaygroundScene.h"

#include "platform/render/Camera.h"
#include "platform/render/CarLook.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/WaypointRoute.h"

namespace scenes {

using engine::GameObject;

namespace {

// `pos` is the centre and `size` the full extent, as the scale stretches a unit cube. There is no
// Rigidbody, so the block stays put when hit.
GameObject* block(engine::Scene& scene, const std::string& name, const glm::vec3& pos,
                  const glm::vec3& size, const glm::vec3& eulerDegrees = glm::vec3(0)) {
    GameObject* g = scene.createObject(name);
    g->transform().setPosition(pos);
    g->transform().setEulerAngles(eulerDegrees);
    g->transform().setLocalScale(size);
    g->addComponent<engine::BoxCollider>();
    return g;
}

// Turns about the vertical axis only and ignores height. Forward is -Z: a target straight along -Z
// gives atan2(0, 1) = 0, no turn.
glm::quat facing(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    return glm::angleAxis(std::atan2(-d.x, -d.z), glm::vec3(0, 1, 0));
}

}  // namespace

// The last corner leads back to the first, so users wrap the index. Heights are 0, and a car's
// start height must be set separately.
std::vector<glm::vec3> playgroundLoop() {
    // A rounded rectangle round the field, driven anticlockwise seen from above.
    return {{-70, 0, -45}, {0, 0, -60}, {70, 0, -45}, {85, 0, 0},
            {70, 0, 45},   {0, 0, 60},  {-70, 0, 45}, {-85, 0, 0}};
}

void buildPlayground(engine::Scene& scene) {
    // One unit thick and centred at -0.5, so its top face lies at height 0, which the other
    // heights here rely on.
    block(scene, "Ground", glm::vec3(0, -0.5f, 0), glm::vec3(400, 1, 400));
    // A gentle ramp and a steeper kicker, both inside the loop, ahead of the player.
    block(scene, "Ramp", glm::vec3(0, 0.9f, -22), glm::vec3(8, 0.6f, 12), glm::vec3(10, 0, 0));
    // At 18 degrees over 5 units it rises about 1.5; the ramp's 10 degrees over 12 units give
    // about 2.1.
    block(scene, "Jump", glm::vec3(-25, 0.8f, -20), glm::vec3(6, 0.4f, 5), glm::vec3(18, 0, 0));
    // A wall of loose boxes to drive into.
    GameObject* wall = scene.createObject("BoxWall");
    wall->transform().setPosition(glm::vec3(25, 0, -20));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            GameObject* b =
                scene.createObject("Box" + std::to_string(row) + std::to_string(col), wall);
            // Columns are centred on the wall, from -1.5 to 1.5, and rows sit at 0.5, 1.5 and 2.5.
            // "Box23" is therefore the top right box, at (1.5, 2.5).
            b->transform().setLocalPosition(glm::vec3(-1.5f + col * 1.0f, 0.5f + row * 1.0f, 0));
            // Slightly under the spacing of 1, which leaves a gap of 0.02 so that neighbours don't
            // start out overlapping.
            b->transform().setLocalScale(glm::vec3(0.98f));
            b->addComponent<engine::BoxCollider>();
            b->addComponent<engine::Rigidbody>()->setMass(40);
        }
    GameObject* zone = block(scene, "TriggerZone", glm::vec3(-20, 1.5f, 15), glm::vec3(8, 3, 8));
    // A trigger reports what enters it but lets cars drive through; block() made it solid.
    zone->getComponent<engine::BoxCollider>()->setTrigger(true);

    GameObject* routeObj = scene.createObject("AIRoute");
    auto loop = playgroundLoop();
    for (size_t i = 0; i < loop.size(); ++i) {
        GameObject* w = scene.createObject("Waypoint" + std::to_string(i), routeObj);
        w->transform().setPosition(loop[i]);
        // Each waypoint looks at the next one, and the modulo turns the last, "Waypoint7", towards
        // "Waypoint0".
        w->transform().setRotation(facing(loop[i], loop[(i + 1) % loop.size()]));
    }
    // Added once the eight waypoints are in place as children.
    auto* route = routeObj->addComponent<engine::WaypointRoute>();

    engine::CarParameters params;
    // The height at which a car rests on ground at 0. It holds for all the cars, as they share the
    // same parameters.
    float lift = engine::CarBuilder::restHeight(params);
    GameObject* player =
        engine::CarBuilder::build("Player", glm::vec3(0, lift, 0), glm::quat(1, 0, 0, 0), params);
    player->setTag("Player");

    for (int i = 0; i < 3; ++i) {
        // Spread over the loop, each on a straight facing its next waypoint.
        size_t at = static_cast<size_t>(i) * 3 % loop.size();
        glm::vec3 from = loop[at], to = loop[(at + 1) % loop.size()];
        glm::vec3 start = from + (to - from) * 0.3f;
        start.y = lift;
        GameObject* car =
            engine::CarBuilder::build("AICar" + std::to_string(i), start, facing(from, to), params);
        car->setTag("opponent");
        auto* ai = car->addComponent<engine::AIDriver>();
        ai->setRoute(route);
        // The corner ahead of the car: 1, 4 or 7, all within the eight, so no wrap is needed with
        // these three cars.
        ai->setCurrentWaypoint(static_cast<int>(at + 1));
        ai->setMaxSpeed(55);
        ai->setPassRadius(10);
    }
    // Starts off the loop, turned towards the origin, where the player's car stands.
    GameObject* chaser = engine::CarBuilder::build(
        "Chaser", glm::vec3(30, lift, 20), facing(glm::vec3(30, 0, 20), glm::vec3(0)), params);
    chaser->setTag("opponent");
    auto* hunter = chaser->addComponent<engine::AIDriver>();
    hunter->setRoute(route);
    hunter->setChaseTarget(player);
    hunter->setMode(engine::AIDriver::Mode::ChaseTarget);
    hunter->setMaxSpeed(40);

    // Only the follow behaviour is added here; the Camera itself comes with dressPlayground().
    GameObject* cam = scene.createObject("MainCamera");
    auto* follow = cam->addComponent<engine::FollowCamera>();
    follow->setTarget(player);
}

void dressPlayground(engine::Scene& scene) {
    using namespace engine;
    // A name that isn't in the scene is skipped.
    auto box = [&](const char* name, glm::vec4 c) {
        if (GameObject* g = scene.find(name))
            MeshRenderer::addPrimitive(g, Primitive::Box, c)->isStatic = true;  // fixed blocks
    };
    box("Ground", {0.36f, 0.66f, 0.32f, 1});
    box("Ramp", {0.98f, 0.82f, 0.1f, 1});
    box("Jump", {0.98f, 0.55f, 0.1f, 1});
    // Not made through box(), because it needs a see-through material, here with alpha 0.3.
    if (GameObject* zone = scene.find("TriggerZone"))
        MeshRenderer::addPrimitive(zone, Primitive::Box,
                                   Material::create("Transparent/Unlit", {0.3f, 0.8f, 1, 0.3f}));
    // The boxes are reached through their parent and not marked static, since cars knock them
    // about.
    if (GameObject* wall = scene.find("BoxWall"))
        for (auto& b : wall->children())
            MeshRenderer::addPrimitive(b.get(), Primitive::Box, glm::vec4(0.75f, 0.55f, 0.35f, 1));
    CarLook::decorate(scene.find("Player"), {0.92f, 0.12f, 0.1f, 1});
    for (const char* n : {"AICar0", "AICar1", "AICar2"})
        CarLook::decorate(scene.find(n), {0.15f, 0.35f, 0.9f, 1});
    CarLook::decorate(scene.find("Chaser"), {0.1f, 0.1f, 0.1f, 1});
    if (GameObject* cam = scene.find("MainCamera")) {
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->farClipPlane = 500;
    }
    // The skybox is a static setting, not part of this scene's objects, so it stays until
    // something sets it again.
    RenderSettings::skybox = Sky::material(0);
}

}  // namespace scenes
