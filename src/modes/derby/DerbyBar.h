#pragma once
// Shows a health Image as a bar in the world (the position panel over an opponent): the bar's
// box is scaled to the image's fill and coloured like it, growing from its left end.
//
// The panel it sits in (its parent) keeps one size on screen: seen from the main camera it is as
// big at every distance as it is at `sizeAt` metres, so a car close by never turns its bar into
// a slab across the view. It hides while the camera is nearer than `hideNearer` metres (at the
// car, or in it) and while it would show over one of the `keepClearOf` boxes of the overlay
// (the status box, the timer, the board): the overlay's panels stay in front of it. Runs in
// lateUpdate, after the camera rig placed the camera.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Material;
class MeshRenderer;
}  // namespace engine

class DerbyBar : public engine::Component {
    RAVELOCK_COMPONENT(DerbyBar)
  public:
    engine::Image* image = nullptr;
    float width = 1.5f, height = 0.15f;
    float sizeAt = 12.0f;     // m: the distance at which the panel has its own size
    float hideNearer = 3.5f;  // m
    // The panel's extent around its centre, in its own units (before the distance scale).
    glm::vec2 panelSize{1.9f, 0.3f};
    std::vector<engine::Ref<engine::GameObject>> keepClearOf;

    void awake() override;
    void lateUpdate() override;
    bool shown() const { return visible_; }

  private:
    void keepScreenSize();
    void setVisible(bool on);
    engine::GameObject* fill_ = nullptr;
    engine::Material* material_ = nullptr;
    std::vector<engine::MeshRenderer*> panelParts_;
    float shown_ = -1;
    bool visible_ = true;
};
