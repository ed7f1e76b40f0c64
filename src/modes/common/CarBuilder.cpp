#include "modes/common/CarBuilder.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarBuilder.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitive;

namespace {

std::shared_ptr<Material> partMaterial(const std::shared_ptr<Material>& body,
                                       const std::shared_ptr<Material>& accent,
                                       CarPart::Paint paint) {
    switch (paint) {
        case CarPart::Paint::Body:
            return body;
        case CarPart::Paint::Accent:
            return accent;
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
    buildPainted(root, model, paintMaterial(index),
                 Material::create("Reflective/Bumped Specular", model.accentColor));
}

engine::Template CarBuilder::opponentTemplate(int index, std::shared_ptr<Material> paint,
                                              std::shared_ptr<Material> accent,
                                              std::function<void(GameObject&)> decorate) {
    const CarModel* model = CarCatalog::shipped().car(index);
    if (!model) {
        engine::logError("cars", "no car {} in the catalogue ({} cars) for an opponent", index,
                         CarCatalog::shipped().count());
        return {};
    }
    CarModel copy = *model;
    return engine::Template(copy.name, [copy, paint, accent, decorate](GameObject& root) {
        CarBuilder::buildPainted(root, copy, paint, accent);
        if (decorate) decorate(root);
    });
}

void CarBuilder::buildPainted(GameObject& root, const CarModel& model,
                              std::shared_ptr<Material> paint, std::shared_ptr<Material> accent) {
    // The physics, wheels and controller are the vehicle package's; this adds only the looks.
    engine::CarBuilder::buildInto(root, model.parameters());

    GameObject* look = GameObject::create("Model", &root);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const CarPart& part = model.parts[i];
        MeshRenderer::addPrimitiveChild(
            look, "Part" + std::to_string(i),
            part.shape == CarPart::Shape::Box ? Primitive::Box : Primitive::Wedge,
            partMaterial(paint, accent, part.paint), part.offset, part.size,
            glm::vec3(0, part.yaw, 0));
    }

    // Each wheel model is scaled (width, diameter, diameter): a cylinder along its local X, so
    // the tyre inside it is a unit cylinder turned onto that axis.
    auto tyre = Material::create("Standard", {0.1f, 0.1f, 0.11f, 1.0f});
    auto hub = Material::create("Reflective/Bumped Specular", {0.75f, 0.76f, 0.78f, 1.0f});
    for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        engine::Transform* t = root.transform().find(name);
        if (!t) continue;
        GameObject* wheel = &t->gameObject();
        MeshRenderer::addPrimitiveChild(wheel, "Tyre", Primitive::Cylinder, tyre, glm::vec3(0),
                                        glm::vec3(1), glm::vec3(0, 0, 90));
        MeshRenderer::addPrimitiveChild(wheel, "Hub", Primitive::Cylinder, hub, glm::vec3(0),
                                        glm::vec3(0.55f, 1.08f, 0.55f), glm::vec3(0, 0, 90));
    }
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
