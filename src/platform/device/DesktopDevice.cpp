/*
 * Answers questions about the machine from kernel text files, the locale and the clock, with the
 * options taking precedence. Language and memory are settled once in the constructor, while time
 * and reachability are worked out on each call. The parsers take text instead of paths, so they
 * can run without the real files. Opening an address goes through a filter, then a spawned child
 * process whose pid is kept in a list; update, the next opening and the destructor collect
 * finished children from that list without blocking.
 */
#include "platform/device/DesktopDevice.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/device/Address.h"
#include "platform/device/Language.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace engine {

namespace {

std::string printable(std::string_view s) {
    return Address::printable(s);
}

// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
// 2024.
DateTime fromTm(const std::tm& tm) {
    DateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = std::min(tm.tm_sec, 59);  // a leap second reads as :59
    return t;
}

// A file that cannot be opened reads as empty text, which the route and interface parsers take as
// no route and not usable.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Kernel route flags (linux/route.h).
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Takes bare digits without a "0x" prefix and writes `out` only on success. Sixteen digits are the
// most that fit in 64 bits, so longer text is refused instead of wrapping.
bool parseHex(std::string_view s, unsigned long& out) {
    if (s.empty() || s.size() > 16) return false;
    unsigned long v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        v = v * 16 + static_cast<unsigned long>(d);
    }
    out = v;
    return true;
}

// Empty text does not count as zero, so a missing field cannot pass for a default destination.
bool allZeros(std::string_view s) {
    return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

// Runs of blanks count as one separator and give no empty words. The views point into `line`, so
// its text must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Calls `fn` for every line without its newline; a newline at the very end adds no empty line
// after it. `fn` cannot stop the walk, so callers that are done return early themselves.
template <typename Fn>
void eachLine(std::string_view text, Fn fn) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        fn(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

// An interface name as the kernel allows it, so that it can only ever name an entry directly
// under the interfaces folder.
bool plainInterfaceName(std::string_view name) {
    if (name.empty() || name.size() > 15 || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c <= 0x20 || c == 0x7f || c == '/') return false;
    }
    return true;
}

// The name is checked before `interfaceUp` sees it, because internetReachable builds a file path
// from it.
bool usableRoute(std::string_view iface, unsigned long flags,
                 const std::function<bool(std::string_view)>& interfaceUp) {
    if ((flags & kRouteUp) == 0 || (flags & kRouteReject) != 0) return false;
    if (iface == "lo" || !plainInterfaceName(iface)) return false;
    return interfaceUp(iface);
}

}  // namespace

DesktopDevice::DesktopDevice() : DesktopDevice(Options{}) {}

DesktopDevice::DesktopDevice(Options options) : options_(std::move(options)) {
    if (options_.language) {
        if (auto name = Language::canonicalName(*options_.language)) {
            language_ = *name;
        } else {
            logWarn("device", "language override '{}' is not a known language; using Unknown",
                    printable(*options_.language));
            language_ = "Unknown";
        }
    } else {
        language_ = Language::fromLocale(Language::environmentLocale());
    }

    // A bad override is cleared before the value is chosen below, so it falls back to the
    // machine's memory. Zero is accepted.
    if (options_.memoryMb && *options_.memoryMb < 0) {
        logWarn("device", "memory override {} MB is negative; using the machine's memory",
                *options_.memoryMb);
        options_.memoryMb.reset();
    }
    memoryMb_ = options_.memoryMb ? *options_.memoryMb : machineMemoryMb();

    // Once this has run, a set `now` is known to be valid, so the clock methods return it
    // unchecked.
    if (options_.now && !options_.now->isValid()) {
        logWarn("device", "clock override {} is not a valid date and time; using the clock",
                options_.now->toIso());
        options_.now.reset();
    }
}

// An opener still running is left alone and may outlive the game.
DesktopDevice::~DesktopDevice() {
    reapFinished();
}

DateTime DesktopDevice::utcNow() const {
    if (options_.now) return *options_.now;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    return fromTm(tm);
}

DateTime DesktopDevice::localNow() const {
    if (options_.now) return *options_.now;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return fromTm(tm);
}

bool DesktopDevice::internetReachable() const {
    // Tested first so that offline wins when both flags are set.
    if (options_.offline) return false;
    if (options_.online) return true;
    const std::string& sys = options_.sysNetDir;
    return hasDefaultRoute(
        readText(options_.procNetDir + "/route"), readText(options_.procNetDir + "/ipv6_route"),
        [&sys](std::string_view iface) {
            const std::string dir = sys + "/" + std::string(iface);
            return interfaceUsable(readText(dir + "/flags"), readText(dir + "/operstate"));
        });
}

bool DesktopDevice::hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                    const std::function<bool(std::string_view)>& interfaceUp) {
    bool found = false;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, one header line.
    eachLine(ipv4Routes, [&](std::string_view line) {
        if (found) return;
        auto w = words(line);
        // The mask is the eighth column, so a shorter line cannot be judged.
        if (w.size() < 8) return;
        unsigned long flags = 0;
        // The header's "Flags" fails at the 'l', which is no hex digit.
        if (!parseHex(w[3], flags)) return;  // the header, or a damaged line
        if (!allZeros(w[1]) || !allZeros(w[7])) return;
        found = usableRoute(w[0], flags, interfaceUp);
    });
    if (found) return true;
    // Destination, prefix length, source, source prefix length, next hop, metric, reference
    // count, use count, flags, interface; no header.
    eachLine(ipv6Routes, [&](std::string_view line) {
        if (found) return;
        auto w = words(line);
        if (w.size() < 10) return;
        unsigned long flags = 0;
        // The destination must be a full 32 digits and the prefix length zero, since ::/1 would
        // also show an all-zero destination.
        if (w[0].size() != 32 || !allZeros(w[0]) || !allZeros(w[1])) return;
        if (!parseHex(w[8], flags)) return;
        found = usableRoute(w[9], flags, interfaceUp);
    });
    return found;
}

// Both texts end in a newline when read from sysfs, hence the trimming. "0x1003" becomes 0x1003,
// whose lowest bit is set, so the interface is up; empty flags text fails to parse and gives
// false.
bool DesktopDevice::interfaceUsable(std::string_view flagsText, std::string_view operstateText) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        return s;
    };
    std::string_view flags = trim(flagsText);
    if (flags.substr(0, 2) == "0x" || flags.substr(0, 2) == "0X") flags.remove_prefix(2);
    unsigned long value = 0;
    if (!parseHex(flags, value) || (value & 0x1) == 0) return false;
    const std::string_view state = trim(operstateText);
    // "unknown" is what tunnels and many virtual links report while they carry traffic.
    return state == "up" || state == "unknown";
}

bool DesktopDevice::isAppInstalled(std::string_view packageId) const {
    // An exact, case-sensitive match against the configured list; nothing on the machine is looked
    // up.
    return std::find(options_.installedApps.begin(), options_.installedApps.end(), packageId) !=
           options_.installedApps.end();
}

std::optional<std::string> DesktopDevice::browserAddress(std::string_view address) {
    // Comes first so that it covers the store links below too, whose query is copied unchanged
    // into the result.
    if (!Address::unsafeCharacter(address).empty()) return std::nullopt;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (Address::hasScheme(address, scheme)) {
            // A scheme with nothing after it names no place to open.
            if (address.size() == scheme.size()) return std::nullopt;
            return std::string(address);
        }
    }
    constexpr std::string_view storeLink = "market://details?";
    if (Address::hasScheme(address, storeLink)) {
        const std::string_view query = address.substr(storeLink.size());
        // The size test guards the read of query[3]. "id=" and "id=&hl=en" are refused for lack of
        // an id, while "id=abc&hl=en" passes and keeps its other parameters.
        if (query.size() <= 3 || query.substr(0, 3) != "id=" || query[3] == '&') {
            return std::nullopt;
        }
        return "https://play.google.com/store/apps/details?" + std::string(query);
    }
    return std::nullopt;
}

bool DesktopDevice::openUrl(std::string_view address) {
    // Collects earlier openers here as well, so the list stays short even between updates.
    reapFinished();
    const auto target = browserAddress(address);
    // browserAddress has already refused such an address; asking again gets the precise reason for
    // the log. The raw address is logged only through printable.
    if (const std::string unsafe = Address::unsafeCharacter(address); !unsafe.empty()) {
        logWarn("device", "refused to open '{}': it holds {}", printable(address), unsafe);
        return false;
    }
    if (!target) {
        logWarn("device",
                "refused to open '{}': only http://, https:// and market://details?id= addresses "
                "without blanks are opened",
                printable(address));
        return false;
    }
    logInfo("device", "opening {}", *target);
    // The address travels as one argv element straight to the program: no shell ever sees it.
    std::string program = options_.opener;
    // argv needs writable character pointers, so the program and the address are copied into local
    // strings that outlive the spawn call.
    std::string arg = *target;
    char* argv[] = {program.data(), arg.data(), nullptr};
    // The opener gets the standard streams and nothing else: the log, the store and the fonts
    // are the game's own, whatever flags they were opened with.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Closes every descriptor from 3 upwards in the child, leaving 0, 1 and 2.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself, so strerror gets `err` and not errno.
    if (err != 0) {
        logWarn("device", "could not open {}: cannot run {} ({})", *target, program,
                std::strerror(err));
        return false;
    }
    // Kept so that the child can be waited for; a finished child stays a zombie until then.
    openers_.push_back(pid);
    return true;
}

void DesktopDevice::update(double realSeconds) {
    // The base class ages the toasts, so this call must stay.
    Device::update(realSeconds);
    if (!openers_.empty()) reapFinished();
}

void DesktopDevice::reapFinished() {
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps its pid in the list. ECHILD means
        // there is no such child left to wait for, so the pid is dropped instead of being tried
        // forever.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

int DesktopDevice::waitForOpeners() {
    int ok = 0;
    for (pid_t pid : openers_) {
        int status = 0;
        pid_t r;
        // A signal can interrupt the blocking wait, which says nothing about the child, so the
        // wait is repeated.
        do {
            r = waitpid(pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++ok;
    }
    // These pids have been waited for and the system may reuse them, so none may stay in the list.
    openers_.clear();
    return ok;
}

std::optional<int> DesktopDevice::memoryMbFromMeminfo(std::string_view text) {
    constexpr std::string_view key = "MemTotal:";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // The key includes the colon and must start the line; other lines are skipped.
        if (line.substr(0, key.size()) != key) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        long long kb = 0;
        size_t n = 0;
        for (; n < line.size() && line[n] >= '0' && line[n] <= '9'; ++n) {
            // Digits stop counting once the value reaches 2^50, so the multiplication cannot
            // overflow; the loop still runs on to find the unit.
            if (kb < (1LL << 50)) kb = kb * 10 + (line[n] - '0');  // saturates, far beyond any RAM
        }
        if (n == 0) return std::nullopt;
        std::string_view unit = line.substr(n);
        while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        // A missing unit is read as kB; any other unit gives nothing rather than a wrongly scaled
        // number.
        if (unit != "kB" && !unit.empty()) return std::nullopt;
        // Rounds down: 16314320 kB gives 15931 MB. The result is then capped at the largest int.
        const long long mb = kb / 1024;
        return static_cast<int>(std::min<long long>(mb, 0x7fffffff));
    }
    return std::nullopt;
}

int DesktopDevice::machineMemoryMb() {
    std::ifstream in("/proc/meminfo");
    if (in) {
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (auto mb = memoryMbFromMeminfo(text)) return *mb;
    }
    // sysconf returns -1 for a value it cannot give, so both must be positive. For example,
    // 4194304 pages of 4096 bytes make 16384 MB.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        return static_cast<int>(std::min<long long>(
            static_cast<long long>(pages) * pageSize / (1024 * 1024), 0x7fffffff));
    }
    logWarn("device", "cannot read the machine's memory size; reporting 0 MB");
    return 0;
}

}  // namespace engine
