#pragma once
// Shows a health Image as a bar in the world (the position panel over an opponent): the bar's
// box is scaled to the image's fill and coloured like it, growing from its left end.
#include "platform/engine/Component.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

class DerbyBar : public engine::Component {
    RAVELOCK_COMPONENT(DerbyBar)
  public:
    engine::Image* image = nullptr;
    float width = 1.5f, height = 0.15f;
    void awake() override;
    void lateUpdate() override;

  private:
    engine::GameObject* fill_ = nullptr;
    engine::Material* material_ = nullptr;
    float shown_ = -1;
};
