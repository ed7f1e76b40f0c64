#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
glm::vec3 flatForward(const Transform& t, const glm::vec3& fallback) {
    glm::vec3 f = t.forward();
    f.y = 0;
    float l = glm::length(f);
    return l > 1e-3f ? f / l : fallback;
}
}  // namespace

void FollowCamera::awake() {
    field("distance", &distance_);
    field("height", &height_);
}

void FollowCamera::setTarget(GameObject* car) {
    target_.reset(car);
    placed_ = false;
}

glm::vec3 FollowCamera::desired() const {
    glm::vec3 p = target_->transform().position();
    return p - heading_ * distance_ + glm::vec3(0, height_, 0);
}

void FollowCamera::setPosition(const glm::vec3& p) {
    transform().setPosition(p);
    placed_ = true;
}

void FollowCamera::snap() {
    if (!target_) return;
    heading_ = flatForward(target_->transform(), heading_);
    transform().setPosition(desired());
    transform().lookAt(target_->transform().position() + glm::vec3(0, lookHeight, 0));
    placed_ = true;
}

void FollowCamera::lateUpdate() {
    if (!target_) return;
    if (!placed_) return snap();
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    const Transform& car = target_->transform();
    glm::vec3 want = flatForward(car, heading_);
    float k = 1.0f - std::exp(-rotationDamping * dt);
    glm::vec3 h = heading_ + (want - heading_) * k;
    float l = glm::length(h);
    heading_ = l > 1e-3f ? h / l : want;
    glm::vec3 pos = transform().position();
    float kp = 1.0f - std::exp(-positionDamping * dt);
    transform().setPosition(pos + (desired() - pos) * kp);
    transform().lookAt(car.position() + glm::vec3(0, lookHeight, 0));
}

}  // namespace engine
