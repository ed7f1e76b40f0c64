/*
 * Keeps one input state and one car speed for the whole program, as function-local statics made on
 * first use.
 */
#include "platform/vehicle/CarInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
CarInputState& state() {
    static CarInputState s;
    return s;
}
float& speed() {
    static float kmh = 0;
    return kmh;
}
// clamp would let NaN through, as comparisons with it are false, so it becomes 0 first.
float axis(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}
}  // namespace

const CarInputState& CarInput::get() {
    return state();
}
void CarInput::set(float throttle, float steer, bool handbrake) {
    state() = CarInputState{axis(throttle), axis(steer), handbrake};
}
float CarInput::carSpeed() {
    return speed();
}
void CarInput::setCarSpeed(float kmh) {
    speed() = std::isnan(kmh) ? 0.0f : std::max(0.0f, kmh);
}
void CarInput::clear() {
    state() = CarInputState{};
    speed() = 0;
}

}  // namespace engine
