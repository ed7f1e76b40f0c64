#pragma once
// The scrolling fire of the start-up loading bar: every frame the picture of its image slides
// sideways by `speed` (in repeats; the picture wraps round, so the growing offset never shows).
// The offset goes back to 0 only when the sum is exactly 1.
#include "platform/engine/Component.h"

namespace engine {
class Image;
}

class FireLoading : public engine::Component {
    RAVELOCK_COMPONENT(FireLoading)
  public:
    // The image whose picture scrolls; taken from this object when the component starts.
    engine::Image* materialFire = nullptr;
    float speed = 0.0f;
    float offset = 0.0f;

    FireLoading();

    void start() override;
    void update() override;
};
