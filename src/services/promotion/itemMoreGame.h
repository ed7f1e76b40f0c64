#pragma once
// Shakes a promotion icon at random intervals: "idle", then after 0.8 to 2 s "rung". The shake
// calls rung() again when it ends (kShakeSeconds later), so the icon keeps shaking now and then.
#include "platform/engine/Component.h"

namespace engine {
class Animator;
}

class itemMoreGame : public engine::Component {
    RAVELOCK_COMPONENT(itemMoreGame)
  public:
    static constexpr float kShakeSeconds = 0.5f;

    engine::Animator* _ani = nullptr;

    itemMoreGame();

    void start() override;
    void rung();
    void callrung();
};
