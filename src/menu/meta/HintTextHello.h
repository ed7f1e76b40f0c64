#pragma once
// A greeting bubble that hides its own object 3 s of game time after it starts.
#include "platform/engine/Component.h"

class HintTextHello : public engine::Component {
    RAVELOCK_COMPONENT(HintTextHello)
  public:
    static constexpr double kShowSeconds = 3.0;

    void start() override;

  private:
    engine::Routine HideLater();
};
