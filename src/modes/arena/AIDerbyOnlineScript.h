#pragma once
// A computer opponent of the online arena: the derby opponent's health, damage, respawn and
// kill-credit rules, with a name for the board and the wreck message, damage from the other
// opponents as well as from the player, health pickups, and the safe-zone drain (10 health at
// once and every 3 s while outside the zone, from leaving it or from being outside it as it
// appears). A wrecked car bumped again is pushed again; its
// wheels come loose only once, and the match controller counts it only once.
#include <string>

#include "modes/arena/SafeZoneDrain.h"
#include "modes/derby/aiDerbyScript.h"

class DerbyModeOnlineManager;

class AIDerbyOnlineScript : public aiDerbyScript {
    RAVELOCK_COMPONENT(AIDerbyOnlineScript)
  public:
    AIDerbyOnlineScript();

    int IDAICar = 0;
    std::string nameCar = "Vantor";
    SafeZoneDrain drain;

    static constexpr int kPickupHealth = 40;
    static constexpr int kDrainDamage = 10;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionExit(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void fixedUpdate() override;

    // One drain step: nothing at no health, once the match is over, or with no drain running.
    void HitDameBoxWarning();
    // Takes over from the derby opponent script the car was built with.
    static AIDerbyOnlineScript* adopt(engine::GameObject& car);

  private:
    DerbyModeOnlineManager* online() const;
    void startDrain();  // unless wrecked or a drain runs
    bool matchOver() const;
};
