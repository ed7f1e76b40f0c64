/*
 * Keeps the state shared by all devices (toasts, quit request, busy indicator) and owns the single
 * current device. Toasts are added with their full time and leave the list as update counts them
 * down.
 */
#include "platform/device/Device.h"

#include <algorithm>

#include "platform/device/DesktopDevice.h"
#include "platform/engine/Log.h"

namespace engine {

Device::~Device() = default;

void Device::showToast(std::string_view text) {
    logInfo("device", "toast \"{}\"", text);
    toasts_.push_back(Toast{std::string(text), kToastSeconds});
}

void Device::quit() {
    // Repeated requests are logged once.
    if (!quitRequested_) logInfo("device", "quit requested");
    quitRequested_ = true;
}

void Device::setBusyIndicator(bool on) {
    busy_ = on;
}

void Device::setBusyIndicatorStyle(int style) {
    busyStyle_ = style;
}

void Device::update(double realSeconds) {
    for (Toast& t : toasts_) t.remainingSeconds -= realSeconds;
    std::erase_if(toasts_, [](const Toast& t) { return t.remainingSeconds <= 0.0; });
}

namespace {
std::unique_ptr<Device>& currentSlot() {
    static std::unique_ptr<Device> device;
    return device;
}
}  // namespace

Device& Device::current() {
    auto& slot = currentSlot();
    // Created on first use, so an emptied slot is filled again on the next call.
    if (!slot) slot = std::make_unique<DesktopDevice>();
    return *slot;
}

void Device::setCurrent(std::unique_ptr<Device> device) {
    currentSlot() = std::move(device);
}

}  // namespace engine
