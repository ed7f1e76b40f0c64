/*
 * Turns a car's health into bar fill, bar colour and smoke or fire, and takes a destroyed car
 * apart. The functions keep no state: each works on the objects passed in, and null effect objects
 * or bars are skipped. wreck runs in a fixed order, from push and tags through the driving parts
 * to the explosion and the loose wheels.
 */
#include "modes/derby/DerbyDamage.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

float DerbyDamage::fill(int health) {
    return std::clamp(static_cast<float>(health) / 100.0f, 0.0f, 1.0f);
}

// Above 40 nothing is touched, so a rise in health does not put out smoke or fire here.
void DerbyDamage::effectsOnDamage(int health, engine::GameObject* smoke, engine::GameObject* fire) {
    if (health >= 21 && health <= 40) {
        if (smoke) smoke->setActive(true);
    } else if (health <= 20) {
        if (smoke) smoke->setActive(false);
        if (fire) fire->setActive(true);
    }
}

void DerbyDamage::barColourOnDamage(int health, engine::Image* bar) {
    if (!bar) return;
    if (health >= 41 && health <= 60) {
        if (bar->color != kYellow) bar->color = kYellow;
    } else if (health <= 40) {
        if (bar->color != kRed) bar->color = kRed;
    }
}

void DerbyDamage::wreck(engine::GameObject& car, engine::CarController* controller,
                        engine::GameObject* smoke, engine::GameObject* blast, const Wreck& how) {
    auto* rb = car.getComponent<engine::Rigidbody>();
    if (how.push && rb) rb->addVelocityChangeAtPoint(how.velocityChange, how.at);
    // Every part that carried the car's tag goes with it, so a rocket passes through the wreck.
    std::string tag = car.tag();
    car.visit([&](engine::GameObject& g) {
        if (g.compareTag(tag) || g.compareTag("opponent3")) g.setTag("Untagged");
        return true;
    });
    // Stays all null without a controller, so the wheel loop below then finds nothing to throw.
    std::array<engine::GameObject*, 4> wheels{};
    if (controller) {
        for (engine::WheelCollider* w : controller->wheelColliders())
            if (w) w->gameObject().setActive(false);
        wheels = controller->wheelModels();
        controller->setEnabled(false);
    }
    if (auto* driver = car.getComponent<engine::AIDriver>()) driver->setEnabled(false);
    if (smoke) smoke->setActive(false);
    if (blast) {
        blast->setActive(true);
        for (auto* e : blast->getComponentsInChildren<engine::ParticleEmitter>()) e->burst();
    }
    if (!how.looseWheels) return;
    glm::vec3 carVel = rb ? rb->velocity() : glm::vec3(0);
    glm::vec3 centre = car.transform().position();
    for (engine::GameObject* w : wheels) {
        if (!w) continue;
        if (how.detachWheels) w->setParent(nullptr, true);
        auto* body = w->addComponent<engine::Rigidbody>();
        body->setMass(25.0f);
        w->addComponent<engine::BoxCollider>(glm::vec3(1.0f));
        // Off they bounce: outwards from the body and up.
        glm::vec3 out = w->transform().position() - centre;
        out.y = 0;
        // A wheel straight above or below the centre has no outward direction; normalizing a zero
        // vector would give NaN, so it keeps almost no sideways push.
        if (glm::length(out) > 1e-3f) out = glm::normalize(out);
        // The wheel keeps the car's speed and gains 3 to 6 outwards and 4 to 7 upwards.
        body->setVelocity(carVel + out * engine::Random::range(3.0f, 6.0f) +
                          glm::vec3(0, engine::Random::range(4.0f, 7.0f), 0));
        body->setAngularVelocity(
            {engine::Random::range(-8.0f, 8.0f), 0, engine::Random::range(-8.0f, 8.0f)});
        // Only detached wheels get their own removal time; the others remain children of the car.
        if (how.detachWheels) engine::GameObject::destroyAfter(w, kLooseWheelSeconds);
    }
}
