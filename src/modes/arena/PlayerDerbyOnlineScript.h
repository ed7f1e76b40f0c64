#pragma once
// The player's car in the online arena: the derby car's damage, pickups and wreck, with the
// health bar's colour left alone (only its fill follows the health) and the safe-zone drain:
// leaving the zone costs 10 health at once and 10 more every 3 s until the car comes back, is
// wrecked (at once at 0, without a push) or the match is over; the warning effect shows while
// the drain runs. A car outside the zone as it appears drains as one that left it.
#include "modes/arena/SafeZoneDrain.h"
#include "modes/derby/PlayerDerbyScript.h"

class DerbyModeOnlineManager;

class PlayerDerbyOnlineScript : public PlayerDerbyScript {
    RAVELOCK_COMPONENT(PlayerDerbyOnlineScript)
  public:
    PlayerDerbyOnlineScript();

    SafeZoneDrain drain;
    static constexpr int kDrainDamage = 10;

    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void fixedUpdate() override;

    // One drain step: nothing at no health, once wrecked, once the match is over, or with no
    // drain running.
    void HitDameBoxWarning();
    // Takes over from the derby script the car was built with.
    static PlayerDerbyOnlineScript* adopt(engine::GameObject& car);

  private:
    DerbyModeOnlineManager* online() const;
    // Starts the drain and the warning, unless the car is wrecked, a drain runs or the match is
    // over.
    void startDrain();
    // Runs a derby rule and puts the bar's colour back as it was.
    template <typename Fn>
    void keepingBarColour(Fn fn);
};
