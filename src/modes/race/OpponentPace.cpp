/*
 * Caps the driver at the lower of two speeds on every physics step: topSpeed 100 and a road speed
 * of 70 give 70.
 */
#include "modes/race/OpponentPace.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/vehicle/AIDriver.h"

void OpponentPace::fixedUpdate() {
    auto* ai = gameObject().getComponent<engine::AIDriver>();
    if (!ai) return;
    int i = ai->currentWaypoint();
    // An index outside the list leaves topSpeed as the only cap.
    float road =
        i >= 0 && i < static_cast<int>(speeds.size()) ? speeds[static_cast<size_t>(i)] : topSpeed;
    ai->setMaxSpeed(std::min(topSpeed, road));
}
