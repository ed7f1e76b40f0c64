/*
 * Forwards a rating button's press to the spawner that lives across scenes, looking it up at each
 * press so the button keeps no pointer to it.
 */
#include "services/promotion/RateCallButton.h"

#include "platform/engine/Log.h"
#include "services/promotion/RateGameCallColtrol.h"

RateCallButton::RateCallButton() {
    operation("CallRate", [this] { CallRate(); });
    field("type", &type);
}

void RateCallButton::CallRate() {
    if (RateGameCallColtrol* spawner = RateGameCallColtrol::Instance())
        spawner->CallRate(type);
    else
        engine::logWarn("promo", "no rating popup spawner (the start-up scene did not run)");
}
