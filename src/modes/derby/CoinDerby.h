#pragma once
// One arena coin (tagged "Coin", with a trigger volume): the player's car hands it back to its
// spawner when it drives through it.
#include "platform/engine/Component.h"

class CoinDerby : public engine::Component {
    RAVELOCK_COMPONENT(CoinDerby)
  public:
    CoinDerby();
    engine::GameObject* parentCoin = nullptr;
    int number = -1;  // the marker it stands on
    void Reset();
};
