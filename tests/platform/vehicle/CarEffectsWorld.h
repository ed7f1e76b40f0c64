#pragma once
// A small world for the cars' effects: a flat surface, a car the test drives by hand, and the
// scene's CarEffects. Shared by the headless effect tests and the render tests.
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarEffects.h"

namespace effects_world {

inline void frames(int n) {
    for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
}

// A flat slab 400 m square whose top is at y = 0. Named "Road" it is paved; named "Ground"
// it is the ground off the road.
inline engine::GameObject* slab(const std::string& name, glm::vec4 colour) {
    auto* g = engine::GameObject::create(name);
    g->transform().setPosition({0, -0.5f, 0});
    g->transform().setLocalScale({400, 1, 400});
    g->addComponent<engine::BoxCollider>();
    engine::MeshRenderer::addPrimitive(g, engine::Primitive::Box, colour);
    return g;
}

// A wall across the way the car faces (-Z), `ahead` metres in front of the origin.
inline engine::GameObject* wall(float ahead) {
    auto* g = engine::GameObject::create("Wall");
    g->transform().setPosition({0, 1.0f, -ahead});
    g->transform().setLocalScale({30, 2, 1});
    g->addComponent<engine::BoxCollider>();
    engine::MeshRenderer::addPrimitive(g, engine::Primitive::Box, glm::vec4(0.2f, 0.25f, 0.45f, 1));
    return g;
}

// The player's car at the origin facing -Z, driven by the test, and the effects object.
inline engine::CarController* playerCar() {
    engine::CarParameters p;
    auto* g = engine::CarBuilder::build(
        "Player", glm::vec3(0, engine::CarBuilder::restHeight(p), 0), glm::quat(1, 0, 0, 0), p);
    g->setTag("Player");
    auto* cc = g->getComponent<engine::CarController>();
    cc->setInputSource(engine::CarController::InputSource::Driver);
    return cc;
}

inline engine::CarEffects* effects() {
    return engine::GameObject::create("CarEffects")->addComponent<engine::CarEffects>();
}

// Up to speed, then the handbrake held with full lock for a second: the rear slides out.
inline void handbrakeTurn(engine::CarController& car) {
    car.setDriverInput(1, 0);
    frames(150);
    car.setDriverInput(0.3f, 1, true);
    frames(50);
}

// The same run without sliding: a gentle throttle, straight on, then rolling out.
inline void gentleRun(engine::CarController& car) {
    car.setDriverInput(0.4f, 0);
    frames(150);
    car.setDriverInput(0, 0.15f);
    frames(50);
}

}  // namespace effects_world
