#include "platform/vehicle/RouteSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/vehicle/CarController.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kStuckSpeed = 2.0f;       // km/h: slower than this while pushing counts as stuck
constexpr float kStuckAfter = 1.0f;       // s
constexpr float kReverseFor = 2.0f;       // s
constexpr float kDetourFor = 2.0f;        // s
constexpr float kForgetSideAfter = 6.0f;  // s of free driving

// Signed angle from the car's nose to a point, in the horizontal plane; positive to the right.
float bearing(const Transform& t, const glm::vec3& p) {
    glm::vec3 local = glm::inverse(t.rotation()) * (p - t.position());
    return std::atan2(local.x, -local.z);
}
}  // namespace

void RouteSteering::reset() {
    stuckTime_ = 0;
    reverseLeft_ = 0;
    detourLeft_ = 0;
    sinceStuck_ = 1e9f;
}

DriveCommand RouteSteering::drive(const CarController& car, const glm::vec3& target,
                                  const glm::vec3* next, float maxSpeed, bool ram, float dt,
                                  bool stopAt) {
    const Transform& t = car.transform();
    DriveCommand cmd;
    float angle = bearing(t, target);
    float lock = std::max(5.0f, car.parameters().maxSteerAngle);
    cmd.steer = std::clamp(glm::degrees(angle) / lock, -1.0f, 1.0f);

    if (reverseLeft_ > 0) {
        // Backing out: wheels the other way round so the nose swings towards the target.
        reverseLeft_ -= dt;
        cmd.throttle = -0.8f;
        cmd.steer = reverseSteer_;
        if (reverseLeft_ <= 0) {
            stuckTime_ = 0;
            detourLeft_ = kDetourFor;
        }
        return cmd;
    }
    if (detourLeft_ > 0) {
        // Going forward again, wheels the other way: the nose keeps swinging clear.
        detourLeft_ -= dt;
        cmd.steer = -reverseSteer_;
        cmd.throttle = 0.7f;
        return cmd;
    }
    sinceStuck_ += dt;

    float speed = car.forwardSpeed();
    float want = maxSpeed;
    // Pointing away from the target: slow in proportion.
    float off = std::min(1.0f, std::abs(angle) / (kPi / 2));
    want *= 1.0f - 0.6f * off;
    if (next && !ram) {
        glm::vec3 a = target - t.position(), b = *next - target;
        a.y = b.y = 0;
        float la = glm::length(a), lb = glm::length(b);
        if (la > 1e-3f && lb > 1e-3f) {
            float turn = std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
            float cornerSpeed = maxSpeed * (1.0f - 0.65f * std::min(1.0f, turn / (kPi / 2)));
            // Braking distance from the current speed at about 6 m/s².
            float v = std::max(0.0f, speed) / 3.6f, vc = cornerSpeed / 3.6f;
            float brakeDist = v > vc ? (v * v - vc * vc) / 12.0f + 4.0f : 0.0f;
            if (la < brakeDist + 6.0f) want = std::min(want, cornerSpeed);
        }
    }
    if (stopAt) {
        // Arrive at about 5 m/s² of braking.
        glm::vec3 d = target - t.position();
        d.y = 0;
        float v = std::sqrt(2.0f * 5.0f * std::max(0.0f, glm::length(d) - 2.0f)) * 3.6f;
        want = std::min(want, v);
    }
    want = std::max(want, stopAt ? 0.0f : 12.0f);
    cmd.throttle = std::clamp((want - speed) / 8.0f, -1.0f, 1.0f);
    // A ram keeps pushing through a turn, but only up to the driver's top speed: a chaser sent
    // from across the arena must not arrive faster than the cars on their loops.
    if (ram && speed < maxSpeed) cmd.throttle = std::max(cmd.throttle, 0.6f);

    // Stuck: pushing, not moving. Back up for a while, then try again.
    if (cmd.throttle > 0.2f && std::abs(speed) < kStuckSpeed) {
        stuckTime_ += dt;
        if (stuckTime_ > kStuckAfter) {
            reverseLeft_ = kReverseFor;
            // Retries keep to one side, or a car square to a wall would swing back and forth.
            if (sinceStuck_ > kForgetSideAfter) reverseSteer_ = cmd.steer >= 0 ? -1.0f : 1.0f;
            sinceStuck_ = 0;
            stuckTime_ = 0;
        }
    } else {
        stuckTime_ = std::max(0.0f, stuckTime_ - dt);
    }
    return cmd;
}

}  // namespace engine
