// The desktop's internet answer: read from the system's route tables and interface states in
// fixture folders laid out like /proc/net and /sys/class/net. Nothing is sent anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/DesktopDevice.h"

using engine::DesktopDevice;

namespace {

const std::string kNet = std::string(RAVELOCK_TEST_DIR) + "/fixtures/net/";

DesktopDevice deviceOver(const std::string& fixture) {
    DesktopDevice::Options o;
    o.procNetDir = kNet + fixture + "/proc";
    o.sysNetDir = kNet + fixture + "/sys";
    return DesktopDevice(o);
}

TEST(InternetCheck, AnswersFromTheRouteTables) {
    const struct {
        const char* fixture;
        bool online;
    } cases[] = {
        {"wired", true},            // IPv4 and IPv6 default routes on a running eth0
        {"ipv6_only", true},        // only an IPv6 default route, on wlan0
        {"vpn_tunnel", true},       // a tunnel reports "unknown" as its state
        {"loopback_only", false},   // the kernel's IPv6 reject default on lo is no way out
        {"cable_out", false},       // the route is still listed but the link is down
        {"admin_down", false},      // the interface is switched off (IFF_UP clear)
        {"reject_default", false},  // an "unreachable" default route
        {"missing", false},         // nothing readable at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(deviceOver(c.fixture).internetReachable(), c.online);
    }
}

TEST(InternetCheck, OverridesWinOverTheTables) {
    DesktopDevice::Options o;
    o.procNetDir = kNet + "wired/proc";
    o.sysNetDir = kNet + "wired/sys";
    o.offline = true;
    EXPECT_FALSE(DesktopDevice(o).internetReachable());
    o.procNetDir = kNet + "loopback_only/proc";
    o.sysNetDir = kNet + "loopback_only/sys";
    o.offline = false;
    o.online = true;
    EXPECT_TRUE(DesktopDevice(o).internetReachable());
    o.offline = true;  // both given: offline wins
    EXPECT_FALSE(DesktopDevice(o).internetReachable());
}

TEST(InternetCheck, OnlyDefaultRoutesThroughPlainInterfacesCount) {
    std::vector<std::string> asked;
    auto up = [&asked](std::string_view iface) {
        asked.emplace_back(iface);
        return true;
    };
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A network route, a host route with a zero mask but a destination, a damaged line, a name
    // that would climb out of the interfaces folder: none is a default route.
    const std::string v4 = header +
                           "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                           "eth0\t0A00000A\t00000000\t0005\t0\t0\t0\t00000000\t0\t0\t0\n"
                           "eth0\t00000000\tzz\n"
                           "../../x\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                           "eth1\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    EXPECT_FALSE(DesktopDevice::hasDefaultRoute(v4, "", up));
    EXPECT_TRUE(asked.empty()) << "asked about " << asked.front();
    // The same table with a real default route: found, and the interface was asked about.
    EXPECT_TRUE(DesktopDevice::hasDefaultRoute(
        v4 + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n", "", up));
    EXPECT_EQ(asked, std::vector<std::string>{"wlan0"});
    // An IPv6 /64 is not a default route, a default one is.
    asked.clear();
    const std::string net64 =
        "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 00000100 00000001 00000000 00000001 eth0\n";
    EXPECT_FALSE(DesktopDevice::hasDefaultRoute("", net64, up));
    EXPECT_TRUE(DesktopDevice::hasDefaultRoute(
        "",
        net64 + "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n",
        up));
}

TEST(InternetCheck, InterfaceStates) {
    const struct {
        const char* flags;
        const char* operstate;
        bool usable;
    } cases[] = {
        {"0x1003\n", "up\n", true},
        {"0x10d1\n", "unknown\n", true},
        {"0x1003\n", "down\n", false},
        {"0x1002\n", "up\n", false},
        {"0x1003\n", "dormant\n", false},
        {"0x1003\n", "lowerlayerdown\n", false},
        {"", "up\n", false},
        {"0x1003\n", "", false},
        {"garbage", "up", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + "/" + c.operstate);
        EXPECT_EQ(DesktopDevice::interfaceUsable(c.flags, c.operstate), c.usable);
    }
}

}  // namespace
