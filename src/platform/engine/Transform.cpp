/*
 * Stores a pose relative to the parent and works out world values on demand by walking up the
 * parents. Nothing is cached, so each world read costs more the deeper the object sits. World
 * setters convert into the parent's space and store the local result. Changes to the pose end in
 * touched(), which reports them if the layout watches this transform.
 */
#include "platform/engine/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/GameObject.h"

namespace engine {

glm::quat Transform::fromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // The rightmost factor acts first. toEuler() reads its matrix cells for exactly this order, so
    // the two must change together.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Angles come back in 0 to 360, and pitch only as 0 to 90 or 270 to 360. The rotation survives a
// round trip but the numbers may not: (120, 0, 0) reads back as (60, 180, 180).
glm::vec3 Transform::toEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float s = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(s);
    float y, z;
    // Near a pitch of 90 degrees either way, the cells used here all approach 0 and give no usable
    // angle.
    if (std::abs(s) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put it all in yaw
        // Yaw and roll turn about the same axis here, so only their combination is known: (90, 30,
        // 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0) deg[i] += 360.0f;
        // Rounding just below zero would otherwise show as almost 360.
        if (deg[i] >= 359.9995f) deg[i] = 0;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    localRotation_ = fromEuler(d);
    touched();
}

glm::mat4 Transform::localToWorld() const {
    // Scales first, then rotates, then moves; the parent's matrix goes on the left, so it acts
    // last.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    if (auto* p = owner_.parent()) return p->transform().localToWorld() * m;
    return m;
}

glm::vec3 Transform::position() const {
    if (auto* p = owner_.parent()) return p->transform().transformPoint(localPosition_);
    return localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    // Under a parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    if (auto* p = owner_.parent())
        localPosition_ = p->transform().inverseTransformPoint(world);
    else
        localPosition_ = world;
    touched();
}

glm::quat Transform::rotation() const {
    if (auto* p = owner_.parent()) return p->transform().rotation() * localRotation_;
    return localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    if (auto* p = owner_.parent())
        localRotation_ = glm::normalize(glm::inverse(p->transform().rotation()) * world);
    else
        localRotation_ = glm::normalize(world);
    touched();
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(fromEuler(d));
}

glm::vec3 Transform::lossyScale() const {
    // Multiplied per axis without regard to rotation: a child yawed by 90 degrees under scale (2,
    // 1, 1) still reads (2, 1, 1), though its Z axis is the one stretched.
    if (auto* p = owner_.parent()) return p->transform().lossyScale() * localScale_;
    return localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    // Needs a matrix that can be inverted, so no scale up the chain may be 0.
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1));
}

void Transform::rotate(const glm::vec3& d) {
    // Multiplied on the right, so the turn is about the object's own axes.
    localRotation_ = localRotation_ * fromEuler(d);
    touched();
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAt(glm::normalize(dir), up));
}

Transform* Transform::parent() const {
    auto* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}
int Transform::childCount() const {
    return owner_.childCount();
}
Transform* Transform::child(int i) const {
    auto* c = owner_.child(i);
    return c ? &c->transform() : nullptr;
}
Transform* Transform::find(std::string_view path) const {
    auto* c = owner_.findChild(path);
    return c ? &c->transform() : nullptr;
}
void Transform::setParent(Transform* p, bool stays) {
    owner_.setParent(p ? &p->gameObject() : nullptr, stays);
}

}  // namespace engine
