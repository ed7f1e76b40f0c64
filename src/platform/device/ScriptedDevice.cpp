/*
 * Writes each action to the record first and then, except for openUrl, hands it to the base
 * Device, so tests see both the call and its usual effect. An opened address goes no further than
 * the record and gets the preset answer.
 */
#include "platform/device/ScriptedDevice.h"

#include <algorithm>

namespace engine {

ScriptedDevice::ScriptedDevice() = default;

bool ScriptedDevice::isAppInstalled(std::string_view packageId) const {
    return std::find(installed_.begin(), installed_.end(), packageId) != installed_.end();
}

bool ScriptedDevice::openUrl(std::string_view address) {
    openedUrls_.emplace_back(address);
    actions_.push_back("openUrl " + std::string(address));
    return openUrlResult_;
}

void ScriptedDevice::showToast(std::string_view text) {
    shownToasts_.emplace_back(text);
    actions_.push_back("toast " + std::string(text));
    Device::showToast(text);
}

void ScriptedDevice::quit() {
    ++quitCalls_;
    actions_.push_back("quit");
    Device::quit();
}

void ScriptedDevice::setBusyIndicator(bool on) {
    actions_.push_back(on ? "busy on" : "busy off");
    Device::setBusyIndicator(on);
}

void ScriptedDevice::setBusyIndicatorStyle(int style) {
    actions_.push_back("busyStyle " + std::to_string(style));
    Device::setBusyIndicatorStyle(style);
}

// Settings such as the clocks and installed apps stay, as does the base Device's own state.
void ScriptedDevice::clearRecord() {
    openedUrls_.clear();
    shownToasts_.clear();
    quitCalls_ = 0;
    actions_.clear();
}

}  // namespace engine
