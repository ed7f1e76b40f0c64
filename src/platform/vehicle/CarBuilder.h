#pragma once
// Builds a drivable car as an object tree, the shape every car template shares:
//   root "<name>"        Rigidbody, CarController (parameters as given)
//     "Body"             BoxCollider; local scale = the body box's size
//     "WheelFL" "WheelFR" "WheelRL" "WheelRR"   wheel models (no collider); local scale =
//                        (width, diameter, diameter): a cylinder along local X
//     "WheelColliders"   holds "FL" "FR" "RL" "RR" with a WheelCollider each (suspension tops)
// The root's origin is the centre of the body box. Tag, layer, name and any game scripts are the
// caller's to add. Works inside a build scope (a scene or template builder) or at run time.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/vehicle/CarParameters.h"

namespace engine {

class GameObject;

class CarBuilder {
  public:
    static GameObject* build(const std::string& name, const glm::vec3& position,
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                             const CarParameters& params = {}, GameObject* parent = nullptr);
    // Builds the same layout under an existing `root` (whose scale must stay 1), leaving its
    // name and pose alone: for templates, whose builder makes the root.
    static void buildInto(GameObject& root, const CarParameters& params);
    // Height of the root above flat ground when the car rests on its wheels.
    static float restHeight(const CarParameters& params);
};

}  // namespace engine
