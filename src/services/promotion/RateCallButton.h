#pragma once
// A rating button on a scene that asks the persistent spawner (RateGameCallColtrol, made at
// start-up) for a popup of its layout type. Without a spawner it logs and does nothing.
#include "platform/engine/Component.h"

class RateCallButton : public engine::Component {
    RAVELOCK_COMPONENT(RateCallButton)
  public:
    int type = 1;

    RateCallButton();
    void CallRate();
};
