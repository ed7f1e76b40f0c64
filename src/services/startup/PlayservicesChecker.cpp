#include "services/startup/PlayservicesChecker.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

PlayservicesChecker::PlayservicesChecker() {
    field("serviceavlbl", &serviceavlbl);
}

bool PlayservicesChecker::IsAppInstalled(std::string_view package) {
    engine::logInfo("device", " ********LaunchOtherApp ");
    auto& device = engine::Device::current();
    // The device answers for its own store app directly (a desktop has no package manager but
    // may still stand in for the store).
    if (package == kStorePackage && device.isStoreAppInstalled()) return true;
    return device.isAppInstalled(package);
}

void PlayservicesChecker::awake() {
    serviceavlbl = IsAppInstalled(kStorePackage);
}

void PlayservicesChecker::start() {
    if (AdsManagerGO) AdsManagerGO->setActive(serviceavlbl);
}
