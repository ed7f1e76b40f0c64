/*
 * Copies the car's pose in the physics step and again in the frame, so the volume keeps up in
 * both.
 */
#include "modes/race/OpponentTouch.h"

#include "platform/engine/GameObject.h"

void OpponentTouch::fixedUpdate() {
    follow();
}

void OpponentTouch::update() {
    follow();
}

void OpponentTouch::follow() {
    if (!car) return;
    transform().setPosition(car->transform().position());
    transform().setRotation(car->transform().rotation());
}
