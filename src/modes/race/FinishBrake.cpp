/*
 * Takes a car over from its computer driver: awake() silences the components that would steer or
 * pace it, then fixedUpdate() feeds the controller brake input on every physics step.
 */
#include "modes/race/FinishBrake.h"

#include "modes/race/OpponentPace.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

FinishBrake::FinishBrake() {
    field("brake", &brake);
    field("atRest", [this] { return engine::Value(atRest()); });
}

bool FinishBrake::atRest() const {
    const auto* car = gameObject().getComponent<engine::CarController>();
    return car && car->speed() < 1.0f;
}

void FinishBrake::awake() {
    // Both must be off before the first fixedUpdate(), or they could go on driving the car against
    // the brake.
    if (auto* ai = gameObject().getComponent<engine::AIDriver>()) ai->setEnabled(false);
    if (auto* pace = gameObject().getComponent<OpponentPace>()) pace->setEnabled(false);
}

void FinishBrake::fixedUpdate() {
    auto* car = gameObject().getComponent<engine::CarController>();
    if (!car) return;
    // At 50 km/h forwards the throttle input is -0.7; at 1 km/h or less it is 0.
    car->setInputSource(engine::CarController::InputSource::Driver);
    car->setControlInput(true);
    // Braking while it rolls forwards; standing (or rolling back), no throttle: the car parks.
    car->setDriverInput(car->forwardSpeed() > 1.0f ? -brake : 0.0f, 0.0f);
}
