/*
 * Keeps a camera on an orbit around `target`, steered by a drag or turning slowly when there is
 * none. Pointer callbacks add their movement to per-frame sums and set `isDrag`; `lateUpdate`
 * drains the sums into the angles `x` and `y`, and `place` turns the angles into a rotation and a
 * position. `isDrag` is shared by all instances, and its end after a release is either immediate
 * or left to the scheduled `StartCounting`.
 */
#include "menu/garage/RotateCamera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

#if defined(__ANDROID__)
bool RotateCamera::mobileDevice = true;
#else
bool RotateCamera::mobileDevice = false;
#endif

RotateCamera::RotateCamera() {
    field("distance", &distance);
    field("xSpeed", &xSpeed);
    field("ySpeed", &ySpeed);
    field("yMinLimit", &yMinLimit);
    field("yMaxLimit", &yMaxLimit);
    field("rotationSpeed", &rotationSpeed);
    field("x", &x);
    field("y", &y);
    field("EnableTouch", &EnableTouch);
    field("isDrag", &isDrag);
    field("isMousePressed", &isMousePressed);
    field("counter", &counter);
    field("xMouseMoved", &xMouseMoved);
    field("yMouseMoved", &yMouseMoved);
    operation("StartCounting", [this] { StartCounting(); });
}

void RotateCamera::awake() {
    // The flag is static and outlives a scene, so a drag cut off by leaving the menu must not
    // carry over.
    isDrag = false;
    const glm::vec3 euler = transform().eulerAngles();
    x = euler.y;
    // Our pitch looks up for positive angles; the orbit's `y` looks down.
    y = -euler.x;
    // Brings the pitch near zero, because `ClampAngle` compares plain numbers: an Euler x of 350
    // gives -350, then 10, which lies inside the limits.
    if (y > 180.0f) y -= 360.0f;
    if (y < -180.0f) y += 360.0f;
    if (auto* body = gameObject().getComponent<engine::Rigidbody>())
        body->setConstraints(body->constraints() | engine::kFreezeRotation);
    // The scene's own pitch is used unclamped for this one placement; the 3 degrees set next apply
    // from the next `lateUpdate`.
    place(false);
    y = 3.0f;
}

void RotateCamera::onEnable() {
    engine::PointerEvents::add(this, this, dragArea.get());
}

void RotateCamera::onDisable() {
    engine::PointerEvents::remove(this);
}

int RotateCamera::touchCount() {
    int n = 0;
    // Touch pointers are numbered from 1; 0 is the mouse.
    for (int id = 1; id <= 10; ++id)
        if (engine::PointerEvents::isDown(id)) ++n;
    return n;
}

void RotateCamera::update() {
    if (mobileDevice && EnableTouch && touchCount() >= 2) isDrag = false;
}

void RotateCamera::lateUpdate() {
    const glm::vec2 mouse = mouseMoved_;
    const glm::vec2 touch = touchMoved_;
    // Emptied even when there is no target, so old movement cannot make the view jump later.
    mouseMoved_ = touchMoved_ = glm::vec2(0.0f);
    if (!target) return;
    if (isDrag) {
        if (mobileDevice) {
            x += touch.x * xSpeed * 0.008f;
            y -= touch.y * ySpeed * 0.008f;
        } else {
            // With the default speed, 10 pixels sideways give 10 × 0.1 × 100 × 0.02 = 2 degrees of
            // yaw.
            x += mouse.x * kMouseAxisPerPixel * xSpeed * 0.02f;
            y -= mouse.y * kMouseAxisPerPixel * ySpeed * 0.02f;
        }
    } else {
        x += rotationSpeed * engine::Time::deltaTime() * xSpeed * 0.02f;
    }
    place(true);
}

float RotateCamera::ClampAngle(float angle, float min, float max) {
    // Takes off one turn at most: 370 becomes 10, but 800 becomes 440 and ends at `max`.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return angle < min ? min : (angle > max ? max : angle);
}

void RotateCamera::place(bool clampPitch) {
    if (!target) return;
    if (clampPitch) y = ClampAngle(y, yMinLimit, yMaxLimit);
    const glm::quat rotation = engine::Transform::fromEuler({-y, x, 0.0f});
    transform().setRotation(rotation);
    transform().setPosition(target->transform().position() +
                            rotation * glm::vec3(0.0f, 0.0f, distance));
}

void RotateCamera::onPointerDown(const engine::PointerEvent& e) {
    if (mobileDevice && EnableTouch && touchCount() >= 2) isDrag = false;
    // The mouse, or on a mobile device the first finger down.
    if (mobileDevice && e.pointerId != 0) {
        // A second finger is ignored while the first is held. `firstTouch_` is not cleared on
        // release, so `isDown` decides whether a new finger may take over.
        if (firstTouch_ >= 0 && engine::PointerEvents::isDown(firstTouch_) &&
            firstTouch_ != e.pointerId)
            return;
        firstTouch_ = e.pointerId;
    }
    mouseDownPosition = e.screenPosition;
    isMousePressed = true;
}

void RotateCamera::onDrag(const engine::PointerEvent& e) {
    if (mobileDevice && EnableTouch && touchCount() >= 2) isDrag = false;
    const glm::vec2 moved(e.screenDelta.x, -e.screenDelta.y);  // y up, like the axes
    if (!mobileDevice)
        mouseMoved_ += moved;
    else if (e.pointerId == firstTouch_ || e.pointerId == 0)
        touchMoved_ += moved;
    // Stops the countdown of an earlier release, which would otherwise end this new drag.
    cancelInvoke("StartCounting");
    counter = 0.0f;
    if (EnableTouch && !(mobileDevice && touchCount() >= 2)) isDrag = true;
}

void RotateCamera::onPointerUp(const engine::PointerEvent& e) {
    if (mobileDevice && e.pointerId != 0 && e.pointerId != firstTouch_) return;
    isMousePressed = false;
    mouseUpPosition = e.screenPosition;
    xMouseMoved = std::fabs(mouseUpPosition.x - mouseDownPosition.x);
    yMouseMoved = std::fabs(mouseUpPosition.y - mouseDownPosition.y);
    if (!EnableTouch) return;
    // Both directions must reach the limit: a travel of (40, 3) ends the drag at once, (6, 5)
    // coasts.
    if (xMouseMoved >= kCoastTravel && yMouseMoved >= kCoastTravel) {
        invokeRepeating("StartCounting", 0.02f, 0.02f, [this] { StartCounting(); });
    } else {
        isDrag = false;
    }
}

void RotateCamera::StartCounting() {
    // Frames of 0.016 s pass the limit on the first call, frames of 0.004 s on the third.
    counter += engine::Time::deltaTime();
    if (counter > 0.01f) isDrag = false;
}
