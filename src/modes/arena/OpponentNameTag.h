#pragma once
// An opponent's name on screen, kept just above its position panel: a text on the overlay that
// follows where the car shows in the main camera's view, hidden while the car is behind the
// camera or would show under one of the overlay's boxes (the board, the status box), and removed
// with the car.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class OpponentNameTag : public engine::Component {
    RAVELOCK_COMPONENT(OpponentNameTag)
  public:
    OpponentNameTag();
    engine::Ref<engine::GameObject> target;
    // The point it sits above: the car's health bar, which keeps one size on screen; the name
    // stands `raise` canvas pixels over it, so the two never run into each other at any distance.
    glm::vec3 offset{0, 2.6f, 0};
    float raise = 28.0f;
    engine::Text* text = nullptr;  // on a child object, so the tag can hide it
    // Boxes of the overlay the name would be half hidden under: it hides while it touches one.
    // Names of cars seen one behind another stack upwards rather than print over one another;
    // one that finds no room within a few rows hides.
    std::vector<engine::Ref<engine::GameObject>> keepClearOf;

    // A tag under `canvas` for `car`, showing `name`.
    static OpponentNameTag* create(engine::GameObject* canvas, engine::GameObject* car,
                                   const std::string& name, int index);
    void lateUpdate() override;
    bool onScreen() const { return onScreen_; }

  private:
    // Moves the tag up past the tags already placed this frame that it would cover; false when
    // it finds no clear row.
    bool stackClear(engine::RectTransform& rt, glm::vec2 at) const;
    bool onScreen_ = false;
    long placedFrame_ = -1;  // the frame its rectangle was last laid out on screen
};
