/*
 * Settings live in one static; reset() overwrites it, keeping references valid.
 */
#include "platform/vehicle/CarSettings.h"

namespace engine {

CarSettings& CarSettings::shared() {
    static CarSettings s;
    return s;
}

void CarSettings::reset() {
    shared() = CarSettings{};
}

}  // namespace engine
