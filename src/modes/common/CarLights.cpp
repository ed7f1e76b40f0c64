/*
 * Picks the tail lamp colour on each update from the car's applied input, until wreck() latches
 * both lamps to the off colour and update() returns before touching them.
 */
#include "modes/common/CarLights.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/vehicle/CarController.h"

void CarLights::awake() {
    field("braking", &braking_);
    field("wrecked", &wrecked_);
}

void CarLights::wreck() {
    wrecked_ = true;
    braking_ = false;
    if (tail) tail->color = kOff;
    if (head) head->color = kOff;
}

void CarLights::update() {
    if (wrecked_) return;
    auto* car = gameObject().getComponent<engine::CarController>();
    bool on = false;
    if (car && car->enabled()) {
        const engine::CarInputState& in = car->appliedInput();
        // Pulling back counts as braking only above 1.0 of forward speed: throttle -0.5 lights the
        // lamps at speed 5 but not at 0.5.
        on = in.handbrake || (in.throttle < -0.1f && car->forwardSpeed() > 1.0f);
    }
    braking_ = on;
    if (tail) tail->color = on ? kBrake : kTail;
}
