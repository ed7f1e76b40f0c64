/*
 * Steers a car by computer: each fixed step picks a target, either the chased object or the
 * current waypoint, asks the steering helper for a command and hands it to the CarController. The
 * waypoint index and lap count move forward only in that step. In derby mode a tagged trigger
 * suspends driving until its exit, its disappearance, resume() or setMode().
 */
#include "platform/vehicle/AIDriver.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointRoute.h"

namespace engine {

void AIDriver::awake() {
    car_.reset(gameObject().getComponent<CarController>());
    if (!car_)
        logWarn("vehicle", "{}: a computer driver needs a CarController on the same object",
                gameObject().name());
    field("currentWaypoint", &current_);
    field("maxSpeed", &maxSpeed_);
    field("passRadius", &passRadius_);
    field("derby", &derby_);
    field("mode", [this] { return Value(static_cast<int>(mode_)); });
}

void AIDriver::onEnable() {
    if (car_) car_->setInputSource(CarController::InputSource::Driver);
}

void AIDriver::onDisable() {
    // The controller keeps the last driver input it was given, so without these zeros the car
    // would drive on. The input source stays on Driver.
    if (car_) car_->setDriverInput(0, 0);
}

void AIDriver::setRoute(WaypointRoute* r) {
    route_.reset(r);
    current_ = 0;
    laps_ = 0;
}

void AIDriver::setCurrentWaypoint(int i) {
    int n = route_ ? route_->count() : 0;
    // The double modulo brings negative indices into range: with n = 5, -1 becomes -1 + 5 = 4, and
    // 7 becomes 2. An empty or missing route gives 0.
    current_ = n > 0 ? ((i % n) + n) % n : 0;
}

void AIDriver::setMode(Mode m) {
    mode_ = m;
    leftToScripts_ = false;
    steering_.reset();
}

void AIDriver::setMaxSpeed(float kmh) {
    // Written as a negated comparison so that NaN is refused too; zero is accepted.
    if (!(kmh >= 0) || !std::isfinite(kmh)) {
        logWarn("vehicle", "{}: driver speed {} refused; kept {}", gameObject().name(), kmh,
                maxSpeed_);
        return;
    }
    maxSpeed_ = kmh;
}

void AIDriver::setPassRadius(float m) {
    if (!(m > 0) || !std::isfinite(m)) {
        logWarn("vehicle", "{}: pass radius {} refused; kept {}", gameObject().name(), m,
                passRadius_);
        return;
    }
    passRadius_ = m;
}

void AIDriver::fixedUpdate() {
    if (!car_) return;
    // Claimed again on each step, so a change of source made elsewhere does not last while this
    // driver runs.
    car_->setInputSource(CarController::InputSource::Driver);
    if (leftToScripts_ && (!catcher_ || !catcher_->registered())) {
        leftToScripts_ = false;  // the volume that caught it is gone: no exit will come
        catcher_.reset();
    }
    if (leftToScripts_) {
        car_->setDriverInput(0, 0);
        return;
    }
    float dt = Time::fixedDeltaTime();
    glm::vec3 pos = transform().position();
    DriveCommand cmd;
    if (mode_ == Mode::ChaseTarget && target_) {
        cmd = steering_.drive(*car_, target_->transform().position(), nullptr, maxSpeed_, true, dt);
    } else if (route_ && route_->count() > 0) {
        int n = route_->count();
        glm::vec3 wp = route_->position(current_);
        glm::vec2 d(wp.x - pos.x, wp.z - pos.z);
        // Height is ignored, and at most one waypoint is passed per step.
        if (glm::length(d) <= passRadius_) {
            if (current_ + 1 >= n) {
                if (route_->loop()) {
                    ++laps_;
                    current_ = 0;
                }
            } else {
                ++current_;
            }
            // Read again because the index may have moved; the old point would steer the car back
            // to where it already is.
            wp = route_->position(current_);
        }
        bool last = !route_->loop() && current_ + 1 >= n;
        glm::vec3 next = route_->position(current_ + 1);
        cmd = steering_.drive(*car_, wp, last ? nullptr : &next, maxSpeed_, false, dt, last);
        if (last && glm::length(glm::vec2(wp.x - pos.x, wp.z - pos.z)) <= passRadius_)
            cmd = DriveCommand{-1.0f, 0.0f, false};  // end of an open route: stop there
    }
    car_->setDriverInput(cmd.throttle, cmd.steer, cmd.handbrake);
}

void AIDriver::onTriggerEnter(Collider& other) {
    if (derby_ && other.gameObject().compareTag("collider")) {
        leftToScripts_ = true;
        // Remembered so that only leaving this trigger frees the car; entering a second tagged one
        // replaces it.
        catcher_.reset(&other);
        if (car_) car_->setDriverInput(0, 0);
    }
}

void AIDriver::onTriggerExit(Collider& other) {
    if (leftToScripts_ && catcher_ == &other) {
        leftToScripts_ = false;
        catcher_.reset();
        steering_.reset();
    }
}

}  // namespace engine
