/*
 * Turns the object about its own up axis while a pointer drags. Press and drag events only record
 * positions. update() turns the movement since its last run into rotation until release or
 * disabling ends the drag.
 */
#include "menu/garage/Roate3D.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

Roate3D::Roate3D() {
    field("speedRotate", &speedRotate);
    field("isPress", &isPress);
}

Roate3D::~Roate3D() {
    engine::PointerEvents::remove(this);
}

void Roate3D::awake() {
    m_Transform = &transform();
}

void Roate3D::onEnable() {
    if (engine::Camera* cam = engine::Camera::main()) cam_Transform = &cam->transform();
    engine::PointerEvents::add(this, this);
}

void Roate3D::onDisable() {
    engine::PointerEvents::remove(this);
    // With the events removed no release can arrive, so a held press would otherwise survive into
    // the next enable.
    isPress = false;
    pointerId_ = -1;
}

void Roate3D::OnPress(int pointerId, glm::vec2 position) {
    isPress = true;
    pointerId_ = pointerId;
    pointerPos_ = {position, 0.0f};
    // Equal positions make the first delta zero, so a press alone turns nothing.
    mPrevPos = pointerPos_;
}

void Roate3D::onDrag(const engine::PointerEvent& e) {
    if (e.pointerId == pointerId_) pointerPos_ = {e.position, 0.0f};
}

void Roate3D::OnRelease(int pointerId) {
    if (pointerId != pointerId_) return;
    isPress = false;
    pointerId_ = -1;
}

void Roate3D::update() {
    if (!isPress || !m_Transform) return;
    mPosDelta = (pointerPos_ - mPrevPos) * speedRotate;
    glm::vec3 up = m_Transform->up();
    if (glm::dot(up, glm::vec3(0, 1, 0)) >= 0.0f) {
        glm::vec3 camRight = cam_Transform ? cam_Transform->right() : glm::vec3(1, 0, 0);
        // With speedRotate 1 and camera right (1,0,0), moving (10,4) gives -10 degrees.
        float degrees = -glm::dot(mPosDelta, camRight);
        glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(up));
        m_Transform->setRotation(turn * m_Transform->rotation());
    }
    mPrevPos = pointerPos_;
}
