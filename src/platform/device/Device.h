#pragma once
// Facts about the device the game runs on and the few services it asks of it: language, memory,
// clocks, internet, installed apps, opening an address, toasts, quitting and the busy indicator.
//
// The game reaches the device through Device::current(), which the app sets up at boot (the
// desktop device with the command line's overrides); tests install a ScriptedDevice. The state
// every implementation shares — the toasts on screen, the quit request, the busy indicator —
// lives here, so the UI layer and the app loop read it the same way on every platform.
//
// Contract: main thread only. The app loop calls update(realDelta) once per frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DateTime.h"

namespace engine {

class Device {
  public:
    // How long a toast stays up, in real seconds (the platform's short toast).
    static constexpr double kToastSeconds = 2.0;

    struct Toast {
        std::string text;
        double remainingSeconds = kToastSeconds;  // real time left on screen
    };

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    virtual ~Device();

    // One of Language::names() ("English", "Czech", "ChineseSimplified", ... or "Unknown").
    virtual std::string language() const = 0;
    // Installed memory in megabytes.
    virtual int systemMemoryMb() const = 0;
    virtual DateTime utcNow() const = 0;
    virtual DateTime localNow() const = 0;
    // True when the device reports any network reachability.
    virtual bool internetReachable() const = 0;
    // Whether the app with that package id is installed.
    virtual bool isAppInstalled(std::string_view packageId) const = 0;
    // Whether the platform's app store is there to open store links and serve ads.
    virtual bool isStoreAppInstalled() const = 0;

    // Opens a web address (http://, https://) or a store link (market://details?id=...) outside
    // the game. Returns false, with a log line, when the address is refused or cannot be opened.
    virtual bool openUrl(std::string_view address) = 0;

    // Puts a short message on screen for kToastSeconds of real time (and in the log).
    virtual void showToast(std::string_view text);
    // Asks the app to quit; the app loop polls quitRequested() and ends the run.
    virtual void quit();
    virtual void setBusyIndicator(bool on);
    // 0 is the large spinner.
    virtual void setBusyIndicatorStyle(int style);

    bool quitRequested() const { return quitRequested_; }
    bool busyIndicator() const { return busy_; }
    int busyIndicatorStyle() const { return busyStyle_; }
    // Toasts still on screen, oldest first.
    const std::vector<Toast>& toasts() const { return toasts_; }

    // Ages the toasts by `realSeconds` and drops those whose time is up.
    virtual void update(double realSeconds);

    // The process-wide device; a desktop device with no overrides until the app sets one.
    // setCurrent(nullptr) goes back to that default. References from current() are invalidated
    // by setCurrent().
    static Device& current();
    static void setCurrent(std::unique_ptr<Device> device);

  private:
    std::vector<Toast> toasts_;
    bool quitRequested_ = false;
    bool busy_ = false;
    int busyStyle_ = 0;
};

}  // namespace engine
