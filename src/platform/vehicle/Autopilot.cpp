/*
 * Drives a car along a list of points or with fixed controls, taking over its input source while
 * engaged. follow() and hold() set the state and then call engage(); fixedUpdate() feeds the
 * controller from that state until stop() gives the car back to the shared input.
 */
#include "platform/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointRoute.h"

namespace engine {

Autopilot* Autopilot::of(GameObject& car) {
    if (auto* a = car.getComponent<Autopilot>()) return a;
    if (!car.getComponent<CarController>()) {
        logWarn("vehicle", "autopilot: {} has no car controller", car.name());
        return nullptr;
    }
    return car.addComponent<Autopilot>();
}

void Autopilot::awake() {
    car_.reset(gameObject().getComponent<CarController>());
    field("currentPoint", &current_);
    field("finished", &finished_);
}

void Autopilot::engage() {
    if (!car_) car_.reset(gameObject().getComponent<CarController>());
    if (car_) car_->setInputSource(CarController::InputSource::Driver);
    steering_.reset();
}

void Autopilot::follow(std::vector<glm::vec3> points, bool loop) {
    if (points.empty()) {
        logWarn("vehicle", "autopilot on {}: empty route; the car holds still",
                gameObject().name());
        // The state becomes Hold, not Off, so the car still ignores the shared input.
        hold(0, 0);
        return;
    }
    points_ = std::move(points);
    loop_ = loop;
    finished_ = false;
    // Start at the nearest point ahead rather than driving back to the first one.
    glm::vec3 pos = transform().position();
    int best = 0;
    float bestDist = 1e30f;
    // This uses the full 3D distance, unlike the flat test in fixedUpdate(); on a tie the lower
    // index wins.
    for (size_t i = 0; i < points_.size(); ++i) {
        float d = glm::length(points_[i] - pos);
        if (d < bestDist) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    current_ = best;
    state_ = State::Route;
    engage();
}

void Autopilot::follow(const WaypointRoute& route) {
    std::vector<glm::vec3> pts;
    for (int i = 0; i < route.count(); ++i) pts.push_back(route.position(i));
    follow(std::move(pts), route.loop());
}

void Autopilot::hold(float throttle, float steer) {
    // std::clamp would let NaN through, so it is turned into zero first.
    throttle_ = std::isnan(throttle) ? 0.0f : std::clamp(throttle, -1.0f, 1.0f);
    steer_ = std::isnan(steer) ? 0.0f : std::clamp(steer, -1.0f, 1.0f);
    state_ = State::Hold;
    engage();
}

void Autopilot::stop() {
    state_ = State::Off;
    if (car_) {
        car_->setDriverInput(0, 0);
        car_->setInputSource(CarController::InputSource::Shared);
    }
}

void Autopilot::onDisable() {
    // Without this test, disabling an idle autopilot would take the input source away from another
    // driver of the same car.
    if (state_ != State::Off) stop();
}

void Autopilot::fixedUpdate() {
    if (!car_ || state_ == State::Off) return;
    car_->setInputSource(CarController::InputSource::Driver);
    if (state_ == State::Hold) {
        car_->setDriverInput(throttle_, steer_);
        return;
    }
    int n = static_cast<int>(points_.size());
    glm::vec3 pos = transform().position();
    auto flat = [&](const glm::vec3& p) {
        return glm::length(glm::vec2(p.x - pos.x, p.z - pos.z));
    };
    // The index is valid here because follow() refuses empty lists before it enters the Route
    // state.
    if (!finished_ && flat(points_[static_cast<size_t>(current_)]) <= passRadius_) {
        if (current_ + 1 < n)
            ++current_;
        else if (loop_)
            current_ = 0;
        else
            finished_ = true;
    }
    if (finished_) {
        // Negative throttle brakes a rolling car but drives a slow one backwards, so it is
        // released at 1 km/h. That is about 0.28 m/s, below the controller's parking speed of 0.4
        // m/s, so neutral input then holds the car.
        car_->setDriverInput(car_->forwardSpeed() > 1.0f ? -1.0f : 0.0f, 0);
        return;
    }
    glm::vec3 target = points_[static_cast<size_t>(current_)];
    bool hasNext = loop_ || current_ + 1 < n;
    // The modulo keeps the index valid at the end of the list: with 4 points, after 3 comes 0. On
    // an open route that value is not used, because hasNext is false.
    glm::vec3 next = points_[static_cast<size_t>((current_ + 1) % n)];
    DriveCommand cmd = steering_.drive(*car_, target, hasNext ? &next : nullptr, maxSpeed_, false,
                                       Time::fixedDeltaTime(), !hasNext);
    car_->setDriverInput(cmd.throttle, cmd.steer, cmd.handbrake);
}

}  // namespace engine
