/*
 * Shows the device's busy indicator and opens the menu scene one second later. awake() sets the
 * indicator's style and switches it on through a routine; start() switches it on too and schedules
 * MenuLoadCall().
 */
#include "services/startup/SplashScript.h"

#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {
constexpr int kMenuIndex = 1;

engine::Routine ShowSpinner() {
    engine::Device::current().setBusyIndicatorStyle(0);
    engine::Device::current().setBusyIndicator(true);
    // The co_await is what makes this function a coroutine, and so able to yield the Routine that
    // startRoutine() takes.
    co_await engine::nextFrame();
}
}  // namespace

SplashScript::SplashScript() {
    operation("MenuLoadCall", [this] { MenuLoadCall(); });
}

void SplashScript::awake() {
    startRoutine("ShowSpinner", ShowSpinner());
}

void SplashScript::start() {
    engine::Device::current().setBusyIndicator(true);
    invoke("MenuLoadCall", 1.0f, [this] { MenuLoadCall(); });
}

// A refused load is only logged; no further attempt is scheduled.
void SplashScript::MenuLoadCall() {
    if (!engine::SceneManager::loadSceneAsync(kMenuIndex))
        engine::logError("scene", "no scene at build index {} to open", kMenuIndex);
}
