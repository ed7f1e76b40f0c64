/*
 * Lays out a straight road along -Z and puts up to six catalogue cars on a start grid at its near
 * end. The route is made before the cars because the computer drivers are given a pointer to it.
 * Each car is also added to the CarGridShow list in slot order, which the show's wreck operation
 * and the follow camera rely on. With an empty catalogue the road, light and camera are still
 * built, but the camera gets no target.
 */
#include "scenes/CarGridScene.h"

#include <algorithm>
#include <string>

#include "modes/common/CarBuilder.h"
#include "modes/common/CarCatalog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"
#include "platform/store/SettingsStore.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/WaypointRoute.h"
#include "scenes/CarGridShow.h"

namespace scenes {

using engine::GameObject;

namespace {

// Ground, road and edge lines all derive from this. The road runs from z = 20 to z = -580, and the
// ground reaches 40 past its far end and 80 past its near end.
constexpr float kRoadLength = 600.0f;

// The position is the box's centre and the scale its full size, so the top lies at at.y + size.y /
// 2.
GameObject* slab(engine::Scene& scene, const std::string& name, glm::vec3 at, glm::vec3 size,
                 glm::vec4 colour) {
    GameObject* g = scene.createObject(name);
    g->transform().setPosition(at);
    g->transform().setLocalScale(size);
    g->addComponent<engine::BoxCollider>();
    engine::MeshRenderer::addPrimitive(g, engine::Primitive::Box, colour);
    return g;
}

}  // namespace

void buildCarGrid(engine::Scene& scene) {
    slab(scene, "Ground", {0, -0.5f, -kRoadLength * 0.5f + 40}, {300, 1, kRoadLength + 120},
         {0.36f, 0.66f, 0.32f, 1});
    // Its top is at -0.45 + 0.5 = 0.05, just above the ground's top at 0, so the two surfaces
    // don't flicker. The painted lines rest on it, from 0.05 to 0.07.
    slab(scene, "Road", {0, -0.45f, -kRoadLength * 0.5f + 20}, {14, 1, kRoadLength},
         {0.33f, 0.34f, 0.37f, 1});
    // White edge lines and a start line, red-white kerbs along the grid.
    for (float x : {-6.6f, 6.6f})
        slab(scene, "EdgeLine", {x, 0.06f, -kRoadLength * 0.5f + 20}, {0.25f, 0.02f, kRoadLength},
             {0.95f, 0.95f, 0.95f, 1});
    slab(scene, "StartLine", {0, 0.06f, -3.0f}, {13, 0.02f, 0.5f}, {0.95f, 0.95f, 0.95f, 1});
    // Blocks 1.5 long at steps of 1.5 meet without gaps, white first and then alternating with
    // red.
    for (int k = 0; k < 16; ++k)
        for (float x : {-7.3f, 7.3f})
            slab(scene, "Kerb", {x, 0.08f, 12.0f - k * 1.5f}, {1.0f, 0.16f, 1.5f},
                 k % 2 ? glm::vec4(0.9f, 0.12f, 0.1f, 1) : glm::vec4(0.96f, 0.96f, 0.96f, 1));
    // A barrier wall along the right side of the grid, for the camera to keep clear of.
    slab(scene, "Barrier", {9.0f, 0.6f, 0}, {0.6f, 1.2f, 40}, {0.85f, 0.85f, 0.88f, 1});

    GameObject* routeObj = scene.createObject("Route");
    for (int i = 0; i < 6; ++i) {
        GameObject* w = scene.createObject("Waypoint" + std::to_string(i), routeObj);
        // The route gets no explicit waypoints, so it uses these children, and their order of
        // creation is the driving order. They run from z = -40 to z = -540, short of the road's
        // end.
        w->transform().setPosition({0, 0, -40.0f - i * 100.0f});
    }
    auto* route = routeObj->addComponent<engine::WaypointRoute>();

    const CarCatalog& cat = CarCatalog::shipped();
    const int count = cat.count();
    auto* show = scene.createObject("CarGrid")->addComponent<CarGridShow>();
    if (count > 0) {
        int mine = engine::SettingsStore::global().getInt("SelectedVehicle", 0);
        // A stored choice can lie outside the catalogue, and the index is dereferenced below
        // without a null check.
        if (mine < 0 || mine >= count) mine = 0;
        // Five others from across the catalogue, in paints of their own.
        const int picks[5] = {11, 3, 7, 13, 16};
        const glm::vec4 paints[5] = {{0.1f, 0.45f, 0.95f, 1},
                                     {0.98f, 0.78f, 0.1f, 1},
                                     {0.2f, 0.75f, 0.3f, 1},
                                     {0.95f, 0.95f, 0.95f, 1},
                                     {0.6f, 0.2f, 0.8f, 1}};
        for (int slot = 0; slot < 6; ++slot) {
            // A pick equal to the player's car is swapped for car 0: if the player has 7, slot 3
            // shows 0. The remainder keeps picks up to 16 inside a shorter catalogue.
            int index = slot == 0 ? mine : (picks[slot - 1] == mine ? 0 : picks[slot - 1]) % count;
            const CarModel& model = *cat.car(index);
            // Three rows of two, staggered; the player starts from the back row, so the chase
            // camera has the whole field ahead of it.
            const glm::vec2 places[6] = {{-3.2f, 15.0f}, {-3.2f, 0.0f}, {3.2f, 2.5f},
                                         {-3.2f, 7.0f},  {3.2f, 9.5f},  {3.2f, 13.5f}};
            // The second number of a place is z. Cars drive towards -Z, so the player's 15 is the
            // rearmost.
            glm::vec3 at(places[slot].x, engine::CarBuilder::restHeight(model.parameters()),
                         places[slot].y);
            engine::Template t = slot == 0
                                     ? ::CarBuilder::carTemplate(index)
                                     : ::CarBuilder::opponentTemplate(index, paints[slot - 1]);
            GameObject* car = t.instantiate(at);
            car->setName(slot == 0 ? "Player" : "Opponent" + std::to_string(slot));
            if (slot == 0) {
                car->setTag("Player");
            } else {
                car->setTag("opponent");
                auto* ai = car->addComponent<engine::AIDriver>();
                ai->setRoute(route);
                // Speeds rise by slot, from 68 for slot 1 to 100 for slot 5, which spreads the
                // field out.
                ai->setMaxSpeed(60.0f + 8.0f * slot);
                ai->setPassRadius(12);
            }
            show->cars.emplace_back(car);
        }
    }

    GameObject* sun = scene.createObject("Sun");
    sun->addComponent<engine::Light>()->intensity = 1.05f;
    sun->transform().setEulerAngles({-52, -30, 0});
    GameObject* cam = scene.createObject("MainCamera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>()->farClipPlane = 500;
    auto* follow = cam->addComponent<engine::FollowCamera>();
    // The first entry is slot 0, the player's car.
    if (!show->cars.empty()) follow->setTarget(show->cars.front().get());
    engine::RenderSettings::skybox = engine::Sky::material(0);
}

}  // namespace scenes
