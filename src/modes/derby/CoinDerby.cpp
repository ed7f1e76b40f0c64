/*
 * Passes a taken coin to the CoinDerbyParent on its parentCoin object, or simply deactivates it
 * when there is no such spawner.
 */
#include "modes/derby/CoinDerby.h"

#include "modes/derby/CoinDerbyParent.h"
#include "platform/engine/GameObject.h"

CoinDerby::CoinDerby() {
    operation("Reset", [this] { Reset(); });
    field("number", &number);
}

void CoinDerby::Reset() {
    if (auto* p = parentCoin ? parentCoin->getComponent<CoinDerbyParent>() : nullptr)
        p->ResetCoin(&gameObject());
    else
        gameObject().setActive(false);
}
