/*
 * Sorts whatever enters the trigger into player, opponent or neither, and reports the first two to
 * the race controller as kind 0 or 1.
 */
#include "modes/race/FinishLine.h"

#include <set>

#include "modes/race/RaceModeIGM.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

FinishLine::FinishLine() {
    field("position", &position);
}

void FinishLine::start() {
    GameMAnager = RaceModeIGM::instance();
}

void FinishLine::onTriggerEnter(engine::Collider& other) {
    // The car is the body the entering collider belongs to (a car's parts carry no tag).
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject& car = body ? body->gameObject() : other.gameObject();
    if (!GameMAnager) GameMAnager = RaceModeIGM::instance();
    if (!GameMAnager) return;
    if (car.compareTag("Player")) {
        GameMAnager->CheckPosition(position, 0, &car);
    } else if (car.compareTag("opponent")) {
        GameMAnager->CheckPosition(position, 1, &car);
        // Raised after the report, so an opponent is not counted as ahead of itself: the first is
        // reported with 0, and a player entering next with 1.
        ++position;
    }
}
