#pragma once
// A device for tests: every fact is a plain setting, every action is recorded, nothing leaves
// the process. Defaults: English, 2048 MB, 2024-01-01T12:00:00 in UTC and local time, online,
// store app present, no other app installed, openUrl succeeds.
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Device.h"

namespace engine {

class ScriptedDevice : public Device {
  public:
    ScriptedDevice();

    void setLanguage(std::string name) { language_ = std::move(name); }
    void setMemoryMb(int mb) { memoryMb_ = mb; }
    void setUtcNow(const DateTime& t) { utc_ = t; }
    void setLocalNow(const DateTime& t) { local_ = t; }
    // Both clocks at once.
    void setNow(const DateTime& t) { utc_ = local_ = t; }
    void setInternet(bool online) { online_ = online; }
    void setInstalledApps(std::vector<std::string> ids) { installed_ = std::move(ids); }
    void setStoreAppInstalled(bool installed) { storeApp_ = installed; }
    // What openUrl answers from now on.
    void setOpenUrlResult(bool result) { openUrlResult_ = result; }

    std::string language() const override { return language_; }
    int systemMemoryMb() const override { return memoryMb_; }
    DateTime utcNow() const override { return utc_; }
    DateTime localNow() const override { return local_; }
    bool internetReachable() const override { return online_; }
    bool isAppInstalled(std::string_view packageId) const override;
    bool isStoreAppInstalled() const override { return storeApp_; }

    bool openUrl(std::string_view address) override;
    void showToast(std::string_view text) override;
    void quit() override;
    void setBusyIndicator(bool on) override;
    void setBusyIndicatorStyle(int style) override;

    // Every address passed to openUrl, in call order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Every toast text shown, in order (the on-screen list in toasts() only holds live ones).
    const std::vector<std::string>& shownToasts() const { return shownToasts_; }
    int quitCalls() const { return quitCalls_; }
    // Every action in order: "openUrl ADDRESS", "toast TEXT", "quit", "busy on", "busy off",
    // "busyStyle N".
    const std::vector<std::string>& actions() const { return actions_; }
    void clearRecord();

  private:
    std::string language_ = "English";
    int memoryMb_ = 2048;
    DateTime utc_{2024, 1, 1, 12, 0, 0};
    DateTime local_{2024, 1, 1, 12, 0, 0};
    bool online_ = true;
    std::vector<std::string> installed_;
    bool storeApp_ = true;
    bool openUrlResult_ = true;

    std::vector<std::string> openedUrls_;
    std::vector<std::string> shownToasts_;
    int quitCalls_ = 0;
    std::vector<std::string> actions_;
};

}  // namespace engine
