/*
 * Adds a turn scaled by frame time to the local rotation on each update. Clearing `rotate` leaves
 * the element at the angle it has reached, and setting it resumes there.
 */
#include "menu/motions/UIrotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

UIrotate::UIrotate() {
    field("RotationSpeed", &RotationSpeed);
    field("rotate", &rotate);
    operation("SetRotate", [this](int on) { rotate = on != 0; });
}

void UIrotate::update() {
    if (!rotate) return;
    float degrees = RotationSpeed * engine::Time::deltaTime();
    auto& t = transform();
    t.setLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, -1)));
}
