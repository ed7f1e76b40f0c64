#include "modes/common/CarBuilder.h"

#include <array>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitive;

namespace {

std::shared_ptr<Material> partMaterial(const CarModel& model, int index, CarPart::Paint paint) {
    switch (paint) {
        case CarPart::Paint::Body:
            return CarBuilder::paintMaterial(index);
        case CarPart::Paint::Accent:
            return Material::create("Reflective/Bumped Specular", model.accentColor);
        case CarPart::Paint::Glass:
            return Material::create("Reflective/Bumped Specular", {0.16f, 0.22f, 0.3f, 1.0f});
        case CarPart::Paint::Dark:
            break;
    }
    return Material::create("Standard", {0.12f, 0.12f, 0.13f, 1.0f});
}

}  // namespace

std::shared_ptr<Material> CarBuilder::paintMaterial(int index) {
    static std::map<int, std::shared_ptr<Material>> paints;
    auto& m = paints[index];
    if (!m) {
        const CarModel* car = CarCatalog::shipped().car(index);
        m = Material::create("Reflective/Bumped Specular",
                             car ? car->bodyColor : glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    }
    return m;
}

void CarBuilder::build(GameObject& root, const CarModel& model, int index) {
    engine::CarParameters p = model.parameters();

    GameObject* body = GameObject::create("Body", &root);
    body->transform().setLocalScale(p.bodySize);
    body->addComponent<engine::BoxCollider>();

    GameObject* look = GameObject::create("Model", &root);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const CarPart& part = model.parts[i];
        MeshRenderer::addPrimitiveChild(
            look, "Part" + std::to_string(i),
            part.shape == CarPart::Shape::Box ? Primitive::Box : Primitive::Wedge,
            partMaterial(model, index, part.paint), part.offset, part.size,
            glm::vec3(0, part.yaw, 0));
    }

    auto tyre = Material::create("Standard", {0.1f, 0.1f, 0.11f, 1.0f});
    auto hub = Material::create("Reflective/Bumped Specular", {0.75f, 0.76f, 0.78f, 1.0f});
    const char* models[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const char* mounts[4] = {"FL", "FR", "RL", "RR"};
    GameObject* holder = GameObject::create("WheelColliders", &root);
    std::array<engine::WheelCollider*, 4> colliders{};
    std::array<GameObject*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * p.track;
        float z = (i < 2 ? -0.5f : 0.5f) * p.wheelBase;  // the front is towards -Z
        GameObject* mount = GameObject::create(mounts[i], holder);
        mount->transform().setLocalPosition(glm::vec3(x, p.suspensionTop, z));
        colliders[static_cast<size_t>(i)] =
            mount->addComponent<engine::WheelCollider>(p.wheelRadius, p.suspensionRest, i < 2);
        // The wheel model is scaled (width, diameter, diameter): a cylinder along its local X,
        // so the tyre inside it is a unit cylinder turned onto that axis.
        GameObject* wheel = GameObject::create(models[i], &root);
        wheel->transform().setLocalPosition(glm::vec3(x, p.suspensionTop - p.suspensionRest, z));
        wheel->transform().setLocalScale(
            glm::vec3(p.wheelWidth, 2.0f * p.wheelRadius, 2.0f * p.wheelRadius));
        MeshRenderer::addPrimitiveChild(wheel, "Tyre", Primitive::Cylinder, tyre, glm::vec3(0),
                                        glm::vec3(1), glm::vec3(0, 0, 90));
        MeshRenderer::addPrimitiveChild(wheel, "Hub", Primitive::Cylinder, hub, glm::vec3(0),
                                        glm::vec3(0.55f, 1.08f, 0.55f), glm::vec3(0, 0, 90));
        wheels[static_cast<size_t>(i)] = wheel;
    }

    auto* rb = root.addComponent<engine::Rigidbody>();
    rb->setMass(p.mass);
    rb->setCenterOfMass(glm::vec3(0, p.centreOfMassHeight, 0));
    rb->setSleepAllowed(false);
    rb->setContinuousCollision(true);
    rb->setAngularDrag(0.1f);
    auto* car = root.addComponent<engine::CarController>(p);
    car->setWheels(colliders, wheels);
}

engine::Template CarBuilder::carTemplate(int index) {
    const CarModel* model = CarCatalog::shipped().car(index);
    if (!model) {
        engine::logError("cars", "no car {} in the catalogue ({} cars)", index,
                         CarCatalog::shipped().count());
        return {};
    }
    CarModel copy = *model;
    return engine::Template(
        copy.name, [copy, index](GameObject& root) { CarBuilder::build(root, copy, index); });
}

std::vector<engine::Template> CarBuilder::carTemplates() {
    std::vector<engine::Template> out;
    for (int i = 0; i < CarCatalog::shipped().count(); ++i) out.push_back(carTemplate(i));
    return out;
}

engine::Template carTemplate(int index) {
    return CarBuilder::carTemplate(index);
}
