#pragma once
// Spawns a rating popup from one of two layouts: hc for type 1, vc for any other type. Lives
// across scene loads.
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

class RateGameCallColtrol : public engine::Component {
    RAVELOCK_COMPONENT(RateGameCallColtrol)
  public:
    static RateGameCallColtrol* Instance();

    engine::Template hc;
    engine::Template vc;

    RateGameCallColtrol();

    void awake() override;
    // The popup placed; null when that layout is missing.
    engine::GameObject* CallRate(int type);
};
