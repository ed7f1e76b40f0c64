#pragma once
// The lamps of a catalogue car: the tail lights glow brighter while the car brakes (the driver
// holds the pedal back while still rolling forwards, or pulls the handbrake). A wrecked car's
// lamps go dark and stay dark. The materials are the car's own, not shared with other cars.
#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/Component.h"

namespace engine {
class Material;
class CarController;
}  // namespace engine

class CarLights : public engine::Component {
    RAVELOCK_COMPONENT(CarLights)
  public:
    static constexpr glm::vec4 kTail{0.4f, 0.035f, 0.035f, 1.0f};
    static constexpr glm::vec4 kBrake{1.0f, 0.22f, 0.16f, 1.0f};
    static constexpr glm::vec4 kHead{1.0f, 0.97f, 0.86f, 1.0f};
    static constexpr glm::vec4 kOff{0.08f, 0.07f, 0.07f, 1.0f};

    std::shared_ptr<engine::Material> tail;
    std::shared_ptr<engine::Material> head;

    bool braking() const { return braking_; }
    bool wrecked() const { return wrecked_; }
    // Lamps out for good.
    void wreck();

    void awake() override;
    void update() override;

  private:
    bool braking_ = false;
    bool wrecked_ = false;
};
