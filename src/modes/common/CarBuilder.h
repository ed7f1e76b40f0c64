#pragma once
// The drivable car templates built from the car catalogue (data/cars.json). An instance is the
// object tree every car shares, laid out by engine::CarBuilder::buildInto, with the looks added:
//   root "<car name>"   Rigidbody, CarController (the catalogue's driving figures), CarLights
//     "Body"            BoxCollider, local scale = the chassis size
//     "WheelColliders"  "FL" "FR" "RL" "RR" with a WheelCollider each
//     "WheelFL" "WheelFR" "WheelRL" "WheelRR"   wheel models: "Tyre" (rubber) and "Rim" (metal)
//     "Model"           the looks: "Shell" holds the shaped body ("Paint", "Glass",
//                       "Headlights", "Taillights", "Trim", "Dark"), then the add-on parts
//                       ("Part1"...); a car without a shaped body shows its parts as boxes
// The root's origin is the centre of the chassis. The caller adds the tag ("Player") and the
// mode's scripts.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "modes/common/CarCatalog.h"
#include "platform/engine/Template.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class CarBuilder {
  public:
    // The template of car `index` of the shipped catalogue; an invalid template (and a log line)
    // outside the catalogue.
    static engine::Template carTemplate(int index);
    // The same car in a paint of its own (a computer opponent), so repainting the player's car
    // in the garage leaves it alone.
    static engine::Template opponentTemplate(int index, glm::vec4 paint);
    // A computer opponent's car in materials of the mode's own: `paint` and `accent` are shared
    // by every instance of the template (what a ghost effect switches); `decorate` adds the
    // mode's scripts to each instance. Invalid outside the catalogue.
    static engine::Template opponentTemplate(
        int index, std::shared_ptr<engine::Material> paint,
        std::shared_ptr<engine::Material> accent,
        std::function<void(engine::GameObject&)> decorate = {});
    // One template per car of the shipped catalogue, in car order.
    static std::vector<engine::Template> carTemplates();
    // Builds car `index` of `model` into `root` (whose scale must stay 1), in the car's shared
    // paint, or in `paint` (and `accent`, else the catalogue's accent) when one is given.
    static void build(engine::GameObject& root, const CarModel& model, int index);
    static void build(engine::GameObject& root, const CarModel& model, int index,
                      std::shared_ptr<engine::Material> paint,
                      std::shared_ptr<engine::Material> accent = nullptr);
    // The paint of car `index`, shared by every instance of it (the garage repaints through it).
    static std::shared_ptr<engine::Material> paintMaterial(int index);

    // Makes a car look wrecked: every surface darkened (on copies, so other cars keep their
    // paint), the lamps out and the wheels gone. Doing it twice changes nothing more.
    static void wreck(engine::GameObject& car);
    static bool isWrecked(engine::GameObject& car);
};

engine::Template carTemplate(int index);
