#pragma once
// The device as a desktop PC answers: language from the locale environment, memory from
// /proc/meminfo, the system clock, online when the system's route tables hold a usable default
// route (read from /proc/net and /sys/class/net; the network itself is never probed), the store
// app counted as present, addresses opened with xdg-open. Every fact the command line can fix
// (--language, --memory-mb, --now, --offline, --online) comes in through Options.
#include <sys/types.h>

#include <functional>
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
        // Neither set: online exactly when the system has a usable default route. `offline`
        // and `online` fix the answer (offline wins), for runs that must not depend on the
        // machine they run on.
        bool offline = false;
        bool online = false;
        // Where the route tables ("route", "ipv6_route") and the interfaces ("<name>/flags",
        // "<name>/operstate") are read; tests point these at fixture folders.
        std::string procNetDir = "/proc/net";
        std::string sysNetDir = "/sys/class/net";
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
    // Reads the route tables on every call (a few hundred bytes), so a cable pulled or a VPN
    // dropped shows on the next check.
    bool internetReachable() const override;
    bool isAppInstalled(std::string_view packageId) const override;
    bool isStoreAppInstalled() const override { return true; }

    // Runs the opener with the address as its single argument (no shell is involved) and only
    // the standard streams open. Store links become the store's web page. Returns true once the
    // opener was started.
    bool openUrl(std::string_view address) override;

    void update(double realSeconds) override;

    // Waits for every opener started so far to end; returns how many exited with status 0.
    int waitForOpeners();

    // The address handed to the opener for `address`, or nothing when it is refused: only
    // http:// and https:// addresses with something after the scheme, and store links
    // "market://details?id=ID..." (opened as https://play.google.com/store/apps/details?id=ID...),
    // schemes in any case, with nothing Address::unsafeCharacter names anywhere (no blanks,
    // control characters or bidirectional overrides).
    static std::optional<std::string> browserAddress(std::string_view address);
    // Total memory in MB from the text of /proc/meminfo ("MemTotal: 16314320 kB").
    static std::optional<int> memoryMbFromMeminfo(std::string_view text);
    // The machine's memory: /proc/meminfo, else sysconf; 0 when neither answers.
    static int machineMemoryMb();

    // Whether the route tables (the texts of /proc/net/route and /proc/net/ipv6_route; either
    // may be empty) hold a default route that is up, is not a reject route and leaves through an
    // interface other than loopback for which `interfaceUp` answers true.
    static bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                const std::function<bool(std::string_view)>& interfaceUp);
    // Whether an interface is usable from the texts of its sysfs "flags" (hex, IFF_UP = 0x1) and
    // "operstate" ("up", "unknown" for links that do not report one, "down", ...).
    static bool interfaceUsable(std::string_view flagsText, std::string_view operstateText);

  private:
    void reapFinished();

    Options options_;
    std::string language_;
    int memoryMb_ = 0;
    std::vector<pid_t> openers_;
};

}  // namespace engine
