#pragma once
// One flying coin of a reward burst: it shows itself, flies to a middle point in 0.6 s, on to the
// coin label in 0.4 s, hides, plays the coin sound (a sound still playing is not restarted) and
// pulses the home overlay's coin icon when the menu's home overlay is loaded.
//
// Positions are transform (world) positions: keep the coins, their start points and the target
// label under one frame with the same anchors (the builders anchor them all at the centre).
// Clock: the flight runs on the tween clock set to real time, like every UI motion of the game.
#include <glm/glm.hpp>

#include "menu/hud/UIGamePlay.h"
#include "platform/engine/Component.h"

class EffectCoin : public engine::Component, public UIGamePlay::CoinFlight {
    RAVELOCK_COMPONENT(EffectCoin)
  public:
    static constexpr float kToMidSeconds = 0.6f;
    static constexpr float kToEndSeconds = 0.4f;

    EffectCoin();
    void onDestroy() override;

    // Starts a flight from where the coin is; a flight in progress is dropped.
    void SetUp(glm::vec3 posMid, glm::vec3 posEnd) override;
    bool flying() const { return flying_; }

  private:
    void Arrive();
    bool flying_ = false;
};
