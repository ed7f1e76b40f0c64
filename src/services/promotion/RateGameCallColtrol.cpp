/*
 * Keeps the popup layouts reachable across scenes: awake marks the object to survive loads and
 * registers it, and CallRate instantiates the layout its type selects. No pointer to the result is
 * kept here, so two calls place two popups.
 */
#include "services/promotion/RateGameCallColtrol.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

RateGameCallColtrol* RateGameCallColtrol::Instance() {
    return engine::Instance<RateGameCallColtrol>::get();
}

RateGameCallColtrol::RateGameCallColtrol() {
    operation("CallRate", [this](int type) { CallRate(type); });
}

void RateGameCallColtrol::awake() {
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
    engine::Instance<RateGameCallColtrol>::offer(this);
}

engine::GameObject* RateGameCallColtrol::CallRate(int type) {
    const engine::Template& layout = type == 1 ? hc : vc;
    if (!layout.valid()) {
        engine::logWarn("promo", "no rating popup layout for type {}", type);
        return nullptr;
    }
    return layout.instantiate();
}
