#pragma once
// The device as a desktop PC answers: language from the locale environment, memory from
// /proc/meminfo, the system clock, "online unless told offline" (the network is never probed),
// the store app counted as present, addresses opened with xdg-open. Every fact the command line
// can fix (--language, --memory-mb, --now, --offline) comes in through Options.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Device.h"

namespace engine {

class DesktopDevice : public Device {
  public:
    struct Options {
        // A language name in any spelling Language::canonicalName accepts; an unrecognised one
        // gives "Unknown" (logged). Unset: from the locale environment.
        std::optional<std::string> language;
        // Unset (or negative, logged): the machine's memory.
        std::optional<int> memoryMb;
        // A fixed instant in UTC; local time then reads the same wall time. Unset: the clock.
        std::optional<DateTime> now;
        bool offline = false;
        // Package ids that count as installed.
        std::vector<std::string> installedApps;
        // The program that opens addresses; looked up on PATH unless it holds a '/'.
        std::string opener = "xdg-open";
    };

    DesktopDevice();
    explicit DesktopDevice(Options options);
    // Reaps the openers that have finished; never waits for one that is still running.
    ~DesktopDevice() override;

    std::string language() const override { return language_; }
    int systemMemoryMb() const override { return memoryMb_; }
    DateTime utcNow() const override;
    DateTime localNow() const override;
    bool internetReachable() const override { return !options_.offline; }
    bool isAppInstalled(std::string_view packageId) const override;
    bool isStoreAppInstalled() const override { return true; }

    // Runs the opener with the address as its single argument (no shell is involved). Store
    // links become the store's web page. Returns true once the opener was started.
    bool openUrl(std::string_view address) override;

    void update(double realSeconds) override;

    // Waits for every opener started so far to end; returns how many exited with status 0.
    int waitForOpeners();

    // The address handed to the opener for `address`, or nothing when it is refused: only
    // http:// and https:// addresses with something after the scheme, and store links
    // "market://details?id=ID..." (opened as https://play.google.com/store/apps/details?id=ID...),
    // with no blanks or control characters anywhere.
    static std::optional<std::string> browserAddress(std::string_view address);
    // Total memory in MB from the text of /proc/meminfo ("MemTotal: 16314320 kB").
    static std::optional<int> memoryMbFromMeminfo(std::string_view text);
    // The machine's memory: /proc/meminfo, else sysconf; 0 when neither answers.
    static int machineMemoryMb();

  private:
    void reapFinished();

    Options options_;
    std::string language_;
    int memoryMb_ = 0;
    std::vector<pid_t> openers_;
};

}  // namespace engine
