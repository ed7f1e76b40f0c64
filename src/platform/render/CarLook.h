#pragma once
// Gives a car built by CarBuilder ("Body" plus "WheelFL/FR/RL/RR", no renderers) its toy look:
// the body box in the paint colour, a cabin wedge and a spoiler in a darker accent, dark wheels.
// The paint is one shared material, returned so the garage can repaint it through "_Color".
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class GameObject;
class Material;

class CarLook {
  public:
    // Null when the object has no "Body" child. Calling it again on the same car does nothing
    // but return the car's paint.
    static std::shared_ptr<Material> decorate(GameObject* car, glm::vec4 paint,
                                              const char* shader = "Reflective/Bumped Specular");
};

}  // namespace engine
