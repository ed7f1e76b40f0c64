/*
 * Builds a car's looks on top of the physics car from the vehicle package, and turns them into a
 * burnt wreck later. The template functions copy a catalogue entry and call build() for each
 * instance; build() adds the shell or plain parts, then the wheel models. Body meshes and many
 * materials are cached and shared between cars, so per-car changes need a material of their own,
 * which is why wreck() works on clones. build() and wreck() find the wheels and the "Model" object
 * by name, so those names must stay in step.
 */
#include "modes/common/CarBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>

#include "modes/common/CarLights.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/CarBodyMesh.h"
#include "platform/render/CarWheelMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarBuilder.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitive;

namespace {

// Front to rear, left before right: build() takes an even index as a left-hand wheel, and
// isWrecked() looks at the first entry.
const char* const kWheels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// One material per shader and colour, shared by all who ask, so changing a returned material
// changes each car that uses it. Channels are expected in 0 to 1 and are cut to 8 bits for the
// key: 0.12 becomes 30. Colours that differ by less than such a step can share an entry, and the
// first one asked for decides the exact shade.
std::shared_ptr<Material> shared(const char* shader, glm::vec4 colour) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Material>> cache;
    int key = static_cast<int>(colour.r * 255) << 24 | static_cast<int>(colour.g * 255) << 16 |
              static_cast<int>(colour.b * 255) << 8 | static_cast<int>(colour.a * 255);
    auto& m = cache[{shader, key}];
    if (!m) m = Material::create(shader, colour);
    return m;
}

std::shared_ptr<Material> glass() {
    static auto m = [] {
        auto g = Material::create("Reflective/Bumped Specular", {0.09f, 0.12f, 0.17f, 1.0f});
        g->glossiness = 0.95f;
        return g;
    }();
    return m;
}

// Picks the material for an add-on drawn as an object of its own. Paint and accent come from the
// caller and can differ per car, while the glass, coloured and dark ones are shared.
std::shared_ptr<Material> partMaterial(const std::shared_ptr<Material>& paint,
                                       const std::shared_ptr<Material>& accent,
                                       const CarPart& part) {
    switch (part.paint) {
        case CarPart::Paint::Body:
            return paint;
        case CarPart::Paint::Accent:
            return accent;
        case CarPart::Paint::Glass:
            return glass();
        case CarPart::Paint::Colour:
            return shared("Reflective/Bumped Specular", part.colour);
        case CarPart::Paint::Dark:
            break;
    }
    return shared("Standard", {0.12f, 0.12f, 0.13f, 1.0f});
}

// Says which body mesh takes an add-on's triangles, or null for one with its own colour, which
// build() then draws separately. The pairs must match the materials addShell() gives those meshes:
// accent parts, for example, go into the trim. The pointer stays owned by the mesh set.
engine::Mesh* mergedInto(const engine::CarBodyMeshes& m, CarPart::Paint paint) {
    switch (paint) {
        case CarPart::Paint::Body:
            return m.paint.get();
        case CarPart::Paint::Accent:
            return m.trim.get();
        case CarPart::Paint::Dark:
            return m.dark.get();
        case CarPart::Paint::Glass:
            return m.glass.get();
        case CarPart::Paint::Colour:
            break;
    }
    return nullptr;
}

// The body meshes of one catalogue car, built once and shared by all its instances.
const engine::CarBodyMeshes& bodyMeshes(const CarModel& model, int index) {
    // Keyed by index and name alone: a model changed at run time under the same two would still
    // get the old meshes. A map keeps its entries in place, so the returned reference stays valid
    // when other cars are added. The model must have a body, as it is dereferenced below.
    static std::map<std::pair<int, std::string>, engine::CarBodyMeshes> cache;
    auto key = std::make_pair(index, model.name);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    engine::CarBodyMeshes m = engine::CarBodyMesh::build(*model.body, model.wheelLayout());
    // The add-ons in a body material go into the body's own meshes: one draw per material
    // however many add-ons a car has. Lamp-coloured ones stay parts of their own.
    for (size_t i = 1; i < model.parts.size(); ++i) {
        const CarPart& part = model.parts[i];
        engine::Mesh* into = mergedInto(m, part.paint);
        if (!into) continue;
        auto prim = engine::Mesh::primitive(part.shape == CarPart::Shape::Box ? Primitive::Box
                                                                              : Primitive::Wedge);
        // Applied from right to left: the unit shape is scaled, then turned about the vertical
        // axis, then moved into place. Scaling after the turn would skew a yawed part.
        glm::mat4 t = glm::translate(glm::mat4(1.0f), part.offset) *
                      glm::rotate(glm::mat4(1.0f), glm::radians(part.yaw), glm::vec3(0, 1, 0)) *
                      glm::scale(glm::mat4(1.0f), part.size);
        const auto& v = prim->vertices();
        // Each group of three vertices is one triangle. Writing the bound as k + 2 avoids the
        // unsigned wrap that v.size() - 2 would give for an empty mesh.
        for (size_t k = 0; k + 2 < v.size(); k += 3)
            into->addTriangle(glm::vec3(t * glm::vec4(v[k].position, 1)),
                              glm::vec3(t * glm::vec4(v[k + 1].position, 1)),
                              glm::vec3(t * glm::vec4(v[k + 2].position, 1)));
    }
    return cache.emplace(key, std::move(m)).first->second;
}

// Gives null for a missing or empty mesh and creates no object then, so a car without, say, trim
// has no empty child. Callers that go on to use the renderer must test it.
MeshRenderer* show(GameObject* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                   std::shared_ptr<Material> material) {
    if (!mesh || mesh->triangleCount() == 0) return nullptr;
    GameObject* g = GameObject::create(name, parent);
    auto* r = g->addComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    return r;
}

// The shaped body under "Model/Shell", which sits on the ground under the car at rest; the
// add-on parts go there too.
GameObject* addShell(GameObject& root, GameObject& look, const CarModel& model, int index,
                     std::shared_ptr<Material> paint, std::shared_ptr<Material> accent) {
    // The body is drawn in the frame of the ground the car rests on.
    const float rest = engine::CarBuilder::restHeight(model.parameters());
    GameObject* shell = GameObject::create("Shell", &look);
    shell->transform().setLocalPosition({0, -rest, 0});
    const engine::CarBodyMeshes& m = bodyMeshes(model, index);
    // The lamp materials are made anew for each car, not taken from shared(): CarLights below gets
    // these same two, so changing them affects this car's lamps alone.
    auto head = Material::create("Unlit", CarLights::kHead);
    auto tail = Material::create("Unlit", CarLights::kTail);
    show(shell, "Paint", m.paint, paint);
    if (auto* r = show(shell, "Glass", m.glass, glass())) r->castShadows = false;
    show(shell, "Headlights", m.headlights, head);
    show(shell, "Taillights", m.taillights, tail);
    show(shell, "Trim", m.trim, std::move(accent));
    show(shell, "Dark", m.dark, shared("Standard", {0.07f, 0.07f, 0.08f, 1.0f}));
    auto* lights = root.addComponent<CarLights>();
    lights->head = head;
    lights->tail = tail;
    return shell;
}

}  // namespace

// All cars built with the default paint of one index share this material, so recolouring it
// repaints them together. An index outside the catalogue gets a light grey, which is cached as
// well.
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
    build(root, model, index, paintMaterial(index));
}

// The physics build has to run before the wheel loop at the end, which looks up the wheel objects
// under the root and hangs the visible meshes on them. An empty accent falls back to the model's
// own colour; paint has no such fallback and must be given.
void CarBuilder::build(GameObject& root, const CarModel& model, int index,
                       std::shared_ptr<Material> paint, std::shared_ptr<Material> accent) {
    if (!accent) accent = shared("Reflective/Bumped Specular", model.accentColor);
    // The physics, wheels and controller are the vehicle package's; this adds only the looks.
    engine::CarBuilder::buildInto(root, model.parameters());

    GameObject* look = GameObject::create("Model", &root);
    GameObject* parts = look;
    size_t first = 0;
    if (model.body) {
        parts = addShell(root, *look, model, index, paint, accent);
        first = 1;  // the chassis box is the physics body only
    }
    for (size_t i = first; i < model.parts.size(); ++i) {
        const CarPart& part = model.parts[i];
        // With a shaped body the other add-ons are already merged into its meshes, and drawing
        // them again would double their surfaces.
        if (model.body && part.paint != CarPart::Paint::Colour) continue;  // in the shell
        MeshRenderer::addPrimitiveChild(
            parts, "Part" + std::to_string(i),
            part.shape == CarPart::Shape::Box ? Primitive::Box : Primitive::Wedge,
            partMaterial(paint, accent, part), part.offset, part.size, glm::vec3(0, part.yaw, 0));
    }

    // Each wheel model is scaled (width, diameter, diameter), the unit wheel's frame. Until the
    // car first drives, the wheels stand where the car's weight puts them, not hang at full
    // stretch (a car on show would sink its tyres into the floor).
    const engine::CarParameters params = model.parameters();
    // Each of the four springs carries a quarter of the weight. The mass does not appear, so the
    // stiffness counts per unit of car mass: at 25 the wheels move up by 9.81 / 100, about 0.098
    // m.
    const float sag = 9.81f / (4.0f * params.suspensionStiffness);
    auto tyre = shared("Standard", {0.1f, 0.1f, 0.11f, 1.0f});
    auto rim = shared("Reflective/Bumped Specular", {0.78f, 0.79f, 0.81f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        engine::Transform* t = root.transform().find(kWheels[i]);
        // A wheel that is not found is skipped, and the others still get their models.
        if (!t) continue;
        // The spokes face out: to the left on the left-hand wheels.
        const engine::CarWheelMeshes& wheel =
            engine::CarWheelMesh::shared(model.spokes, i % 2 == 0 ? -1 : 1);
        t->setLocalPosition(t->localPosition() + glm::vec3(0, sag, 0));
        show(&t->gameObject(), "Tyre", wheel.tyre, tyre);
        show(&t->gameObject(), "Rim", wheel.rim, rim);
    }
}

// Cars built with a shaped body carry CarLights, which keeps the state. For the others a hidden
// front left wheel is the sign, so hiding that wheel for another reason would make the car count
// as wrecked.
bool CarBuilder::isWrecked(GameObject& car) {
    if (auto* lights = car.getComponent<CarLights>()) return lights->wrecked();
    engine::Transform* w = car.transform().find(kWheels[0]);
    return w && !w->gameObject().activeSelf();
}

// Works once per car: a second pass would darken the burnt colours again. The lamps are put out
// before the materials are copied, so that the copies take over the dark lamps.
void CarBuilder::wreck(GameObject& car) {
    if (isWrecked(car)) return;
    if (auto* lights = car.getComponent<CarLights>()) lights->wreck();
    for (const char* name : kWheels)
        if (engine::Transform* t = car.transform().find(name)) t->gameObject().setActive(false);
    engine::Transform* look = car.transform().find("Model");
    if (!look) return;
    // Burnt: a dark, matte copy of every surface (the lamps are already out).
    std::map<Material*, std::shared_ptr<Material>> burnt;
    for (MeshRenderer* r : look->gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        if (!r->material) continue;
        // Surfaces that shared a material share one burnt copy as well. The original is left
        // untouched, because other cars may still be drawn with it.
        auto& copy = burnt[r->material.get()];
        if (!copy) {
            copy = r->material->clone();
            // Most of the colour burnt off to a sooty grey, a hint of the paint left.
            glm::vec3 c(copy->color);
            float grey = glm::dot(c, glm::vec3(0.3f, 0.59f, 0.11f));
            // The colour is mixed 70% grey to 30% paint, cut to 30% and lifted by 0.03 so that
            // black does not stay fully black. Pure red has a grey of 0.3 and ends at about (0.18,
            // 0.09, 0.09); white ends at 0.33.
            copy->color = glm::vec4((glm::vec3(grey) * 0.7f + c * 0.3f) * 0.3f + glm::vec3(0.03f),
                                    copy->color.a);
            copy->glossiness = 0.05f;
        }
        r->material = copy;
    }
}

// An unknown index is logged and gives an empty template.
engine::Template CarBuilder::carTemplate(int index) {
    const CarModel* model = CarCatalog::shipped().car(index);
    if (!model) {
        engine::logError("cars", "no car {} in the catalogue ({} cars)", index,
                         CarCatalog::shipped().count());
        return {};
    }
    // The template holds its own copy of the model, so building later does not depend on this
    // pointer into the catalogue.
    CarModel copy = *model;
    return engine::Template(
        copy.name, [copy, index](GameObject& root) { CarBuilder::build(root, copy, index); });
}

engine::Template CarBuilder::opponentTemplate(int index, glm::vec4 paint) {
    const CarModel* model = CarCatalog::shipped().car(index);
    if (!model) {
        engine::logError("cars", "no car {} in the catalogue ({} cars)", index,
                         CarCatalog::shipped().count());
        return {};
    }
    CarModel copy = *model;
    return engine::Template(copy.name, [copy, index, paint](GameObject& root) {
        // Created inside the callback, so each car built from the template has a paint material of
        // its own, unlike the cached one that carTemplate() leads to.
        CarBuilder::build(root, copy, index, Material::create("Reflective/Bumped Specular", paint));
    });
}

// Here the caller's materials are captured as pointers, so all cars built from one template share
// them. An empty accent means the model's accent colour.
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
    return engine::Template(copy.name, [copy, index, paint, accent, decorate](GameObject& root) {
        CarBuilder::build(root, copy, index, paint, accent);
        // Runs last, when the body, the add-ons and the wheels are in place, so it can look them
        // up or add to them.
        if (decorate) decorate(root);
    });
}

std::vector<engine::Template> CarBuilder::carTemplates() {
    std::vector<engine::Template> out;
    // Entries are in catalogue order, so a position in this list is also the car's index.
    for (int i = 0; i < CarCatalog::shipped().count(); ++i) out.push_back(carTemplate(i));
    return out;
}

engine::Template carTemplate(int index) {
    return CarBuilder::carTemplate(index);
}
