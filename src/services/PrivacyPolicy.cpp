/*
 * Handles the answers to a privacy dialog. The three button handlers all go through Answered(),
 * which hides the dialog and stores the answered flag; showPrivacyClicked() then goes on to open
 * the address from the build settings.
 */
#include "services/PrivacyPolicy.h"

#include "core/StoreKeys.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"
#include "services/sdk/BuildSettings.h"

PrivacyPolicy::PrivacyPolicy() {
    operation("yesClicked", [this] { yesClicked(); });
    operation("noClicked", [this] { noClicked(); });
    operation("showPrivacyClicked", [this] { showPrivacyClicked(); });
    operation("check", [this] { check(); });
}

std::string PrivacyPolicy::PrivacyUrl() {
    return BuildSettings::get().privacyPolicyUrl;
}

// Yes and no store the same value, so policyshow records that the dialog was answered, not which
// answer was given.
void PrivacyPolicy::Answered() {
    if (privacyPolicyDialogue) privacyPolicyDialogue->setActive(false);
    engine::SettingsStore::global().setInt(StoreKeys::policyshow, 1);
}

void PrivacyPolicy::yesClicked() {
    Answered();
}

void PrivacyPolicy::noClicked() {
    Answered();
}

void PrivacyPolicy::showPrivacyClicked() {
    // Runs first, so the dialog closes and the flag is stored even when the address turns out to
    // be empty.
    Answered();
    const std::string url = PrivacyUrl();
    if (url.empty()) {
        engine::logError("privacy",
                         "{}: \"privacyPolicyUrl\" is empty; there is no address to open",
                         BuildSettings::defaultPath());
        return;
    }
    // The device checks the address and opens it without a shell; it logs a refusal itself.
    engine::Device::current().openUrl(url);
}

void PrivacyPolicy::check() {
    engine::logError("privacy", "here");
}
