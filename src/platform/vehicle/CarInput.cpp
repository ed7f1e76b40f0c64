#include "platform/vehicle/CarInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
CarInputState& state() {
    static CarInputState s;
    return s;
}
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
void CarInput::clear() {
    state() = CarInputState{};
}

}  // namespace engine
