/*
 * Turns the object a little each update, scaled by frame time so the speed does not depend on the
 * frame rate: 10 gives -0.2 degrees in 0.02 s.
 */
#include "menu/motions/RoateObject.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

RoateObject::RoateObject() {
    field("RotationSpeed", &RotationSpeed);
}

void RoateObject::update() {
    float degrees = -static_cast<float>(RotationSpeed) * engine::Time::deltaTime();
    auto& t = transform();
    t.setLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, -1)));
}
