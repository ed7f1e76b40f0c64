/*
 * Finds the body behind the touching collider, checks its tag, and writes whichever camera
 * settings are switched on to a follow camera found in the scene.
 */
#include "modes/stunt/CameraAngleChange.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FollowCamera.h"

CameraAngleChange::CameraAngleChange() {
    field("camDistance", &camDistance);
    field("camAngle", &camAngle);
    field("changeDistance", &changeDistance);
    field("changeHeight", &changeHeight);
}

void CameraAngleChange::onTriggerEnter(engine::Collider& other) {
    // The car's wheels and body parts are its colliders: judge the car by its body's object.
    engine::GameObject* car = &other.gameObject();
    // A collider without a body is judged by its own object.
    if (auto* rb = other.attachedRigidbody()) car = &rb->gameObject();
    if (!car->compareTag("Player")) return;
    auto* cam = engine::SceneManager::findObjectOfType<engine::FollowCamera>();
    if (!cam) return;
    // With both flags off, entering the volume changes nothing.
    if (changeHeight) cam->setHeight(camAngle);
    if (changeDistance) cam->setDistance(camDistance);
}
