/*
 * Assembles a car's object tree from its parameters: a scaled body box, four wheel mounts with
 * their models, then the rigid body and the controller on the root. build() creates and places the
 * root and leaves the rest to buildInto(). The wheel order FL, FR, RL, RR is shared with
 * CarController, which takes the first two as the front.
 */
#include "platform/vehicle/CarBuilder.h"

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace engine {

// Mass cancels out of the sag because spring force is stiffness × mass × compression. With
// stiffness 50, top 0, rest length 0.3 and radius 0.35, the sag is 9.81 / 200 = 0.049 and the
// height 0.601.
float CarBuilder::restHeight(const CarParameters& p) {
    // Static sag of the suspension: the car's weight over four springs of stiffness × mass.
    float sag = 9.81f / (4.0f * p.suspensionStiffness);
    return -p.suspensionTop + p.suspensionRest - sag + p.wheelRadius;
}

GameObject* CarBuilder::build(const std::string& name, const glm::vec3& position,
                              const glm::quat& rotation, const CarParameters& p,
                              GameObject* parent) {
    GameObject* root = GameObject::create(name, parent);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    buildInto(*root, p);
    return root;
}

void CarBuilder::buildInto(GameObject& root, const CarParameters& p) {
    GameObject* body = GameObject::create("Body", &root);
    // The size goes on this child, not on the root, where it would stretch the wheels as well.
    body->transform().setLocalScale(p.bodySize);
    body->addComponent<BoxCollider>();

    const char* models[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const char* mounts[4] = {"FL", "FR", "RL", "RR"};
    GameObject* holder = GameObject::create("WheelColliders", &root);
    std::array<WheelCollider*, 4> colliders{};
    std::array<GameObject*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * p.track;
        float z = (i < 2 ? -0.5f : 0.5f) * p.wheelBase;  // the front is towards -Z
        GameObject* mount = GameObject::create(mounts[i], holder);
        mount->transform().setLocalPosition(glm::vec3(x, p.suspensionTop, z));
        colliders[i] = mount->addComponent<WheelCollider>(p.wheelRadius, p.suspensionRest, i < 2);
        GameObject* model = GameObject::create(models[i], &root);
        // The models start at full suspension length; the controller moves them once it simulates.
        model->transform().setLocalPosition(glm::vec3(x, p.suspensionTop - p.suspensionRest, z));
        model->transform().setLocalScale(
            glm::vec3(p.wheelWidth, 2.0f * p.wheelRadius, 2.0f * p.wheelRadius));
        wheels[i] = model;
    }

    // Added before the controller, whose awake() looks for it and warns when it is missing.
    auto* rb = root.addComponent<Rigidbody>();
    rb->setMass(p.mass);
    rb->setCenterOfMass(glm::vec3(0, p.centreOfMassHeight, 0));
    // A sleeping Bullet body would not answer the controller's forces.
    rb->setSleepAllowed(false);
    rb->setContinuousCollision(true);
    rb->setAngularDrag(0.1f);
    auto* car = root.addComponent<CarController>(p);
    car->setWheels(colliders, wheels);
}

}  // namespace engine
