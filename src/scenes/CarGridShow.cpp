/*
 * Lets scripts wreck a grid car by slot through the "Wreck" operation; a bad slot or a car that is
 * gone is ignored.
 */
#include "scenes/CarGridShow.h"

#include "modes/common/CarBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

void CarGridShow::awake() {
    operation("Wreck", [this](int slot) { Wreck(slot); });
}

void CarGridShow::Wreck(int slot) {
    if (slot < 0 || slot >= static_cast<int>(cars.size())) return;
    engine::GameObject* car = cars[static_cast<size_t>(slot)].get();
    if (!car) return;
    // Driving stops first, so neither component steers the wreck.
    if (auto* ai = car->getComponent<engine::AIDriver>()) ai->setEnabled(false);
    if (auto* cc = car->getComponent<engine::CarController>()) cc->setEnabled(false);
    CarBuilder::wreck(*car);
}
