/*
 * Puts a computer car back on its route at a standstill. The driver's current waypoint index picks
 * the spot and is not changed here, so the driver is set down at the point it was already aiming
 * for.
 */
#include "modes/race/AiData.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/WaypointRoute.h"

AiData::AiData() {
    field("respawns", &respawns);
}

void AiData::start() {
    AIControllerScript = gameObject().getComponent<engine::AIDriver>();
    RB = gameObject().getComponent<engine::Rigidbody>();
}

void AiData::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("aicollider")) return;
    if (!AIControllerScript) AIControllerScript = gameObject().getComponent<engine::AIDriver>();
    if (!RB) RB = gameObject().getComponent<engine::Rigidbody>();
    engine::WaypointRoute* route = AIControllerScript ? AIControllerScript->route() : nullptr;
    if (!route || route->count() == 0) return;
    int i = AIControllerScript->currentWaypoint();
    if (RB) {
        // Both speeds are cleared before the move, or the car would carry its fall on at the new
        // place.
        RB->setVelocity({0, 0, 0});
        RB->setAngularVelocity({0, 0, 0});
    }
    transform().setPosition(route->position(i) + glm::vec3(0, 0.8f, 0));
    transform().setRotation(route->rotation(i));
    ++respawns;
}
