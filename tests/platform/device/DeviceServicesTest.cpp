// Device services: opening addresses without a shell, overrides, toasts, quit, busy indicator,
// the scripted device and the process-wide current device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/TempDir.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/device/WebDownload.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DesktopDevice;
using engine::Device;
using engine::ScriptedDevice;

namespace {

// Exercises what a device does for the game, on the desktop device and on a scripted one that
// records its calls. Addresses are first checked as plain text; the opener tests then start a real
// child process, a small shell script that writes down what it received. That script runs beside
// the test, so waitForOpeners must come before its record is read. Log captures show what was
// reported, and the last test swaps the process-wide current device and puts the default back.
TEST(BrowserAddress, AcceptsWebAndStoreLinksOnly) {
    // Web addresses come back exactly as written, even the case of the scheme. A store link keeps
    // what follows details? and gets the store's web address in front, provided the id is not
    // empty. An empty optional means refused, and that covers a leading blank or dash too, as the
    // scheme has to come first.
    const struct {
        const char* address;
        std::optional<std::string> opened;
    } cases[] = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://Example.com/A?b=1#c", "HTTPS://Example.com/A?b=1#c"},
        {"market://details?id=com.example.game",
         "https://play.google.com/store/apps/details?id=com.example.game"},
        {"market://details?id=com.example.game&referrer=menu",
         "https://play.google.com/store/apps/details?id=com.example.game&referrer=menu"},
        // Shell metacharacters are legal in addresses; they stay data (see the opener test).
        {"https://example.com/a;b$(c)`d`|e&f", "https://example.com/a;b$(c)`d`|e&f"},
        {"https:/", std::nullopt},
        {"https://", std::nullopt},
        {"market://details?id=", std::nullopt},
        {"market://details?id=&x=1", std::nullopt},
        {"market://details?q=com.example", std::nullopt},
        {"market://search?q=racing", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"-https://example.com", std::nullopt},
        {"example.com", std::nullopt},
        {"", std::nullopt},
        {"https://example.com/a b", std::nullopt},
        {"https://example.com/\nforged log line", std::nullopt},
        {"https://example.com/\t", std::nullopt},
        {"https://example.com/\x7f", std::nullopt},
        {" https://example.com", std::nullopt},
        // The scheme in any case.
        {"MARKET://Details?id=com.example.game",
         "https://play.google.com/store/apps/details?id=com.example.game"},
        {"hTtP://example.com", "hTtP://example.com"},
        // Letters past ASCII are fine; characters that hide what an address is are not.
        {"https://example.com/caf\xc3\xa9", "https://example.com/caf\xc3\xa9"},
        {"https://example.com/\xe2\x80\xaegnp.exe", std::nullopt},        // U+202E override
        {"https://example.com/\xe2\x80\xaa", std::nullopt},               // U+202A embedding
        {"https://example.com/\xe2\x81\xa6x\xe2\x81\xa9", std::nullopt},  // U+2066 isolate
        {"https://example.com/\xe2\x80\x8f", std::nullopt},               // U+200F mark
        {"https://example.com/\xd8\x9c", std::nullopt},                   // U+061C mark
        {"https://exa\xe2\x80\x8bmple.com", std::nullopt},                // zero-width space
        {"https://example.com/\xc2\x85", std::nullopt},                   // C1 next line
        {"https://example.com/\xe2\x80\xa8", std::nullopt},               // line separator
        {"https://example.com/\xff", std::nullopt},                       // not UTF-8
        {"https://example.com/\xe2\x80", std::nullopt},                   // cut short
        {"https://example.com/\xc0\xaf", std::nullopt},                   // overlong "/"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopDevice::browserAddress(c.address), c.opened) << "'" << c.address << "'";
    }
}

TEST(BrowserAddress, DownloadsCheckTheSameWay) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/icon.png", true},
        {"HTTPS://example.com/icon.png", true},
        {"Http://example.com/icon.png", true},
        {"ftp://example.com/icon.png", false},
        {"https://example.com/\xe2\x80\xaegnp.exe", false},
        {"https://example.com/a b", false},
        {"https://example.com/\x7f", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(engine::WebDownload::fetchable(url), ok) << url;
}

// Gives each test its own folder with a stand-alone script in the role of the opener. The script
// records its arguments in a file, so a test can tell both whether it ran and what it was given.
class OpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        record_ = dir_ / "argv.txt";
        opener_ = dir_ / "fake-opener";
        // Writes its argument count and each argument, bracketed, one per line.
        std::ofstream(opener_) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' "
                                  "\"$a\"; done; } > '"
                               << record_.string() << "'\n";
        // The script must be executable to be started. The stream above is a temporary, so the
        // file is already written and closed by this point; a script still open for writing could
        // fail to start.
        fs::permissions(opener_, fs::perms::owner_all);
    }
    DesktopDevice device() {
        DesktopDevice::Options o;
        o.opener = opener_.string();
        return DesktopDevice(o);
    }
    // A missing record reads as an empty string, so tests that expect no opener to run check that
    // the file does not exist instead.
    std::string recorded() const {
        std::ifstream in(record_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Members are initialized in the order they are declared, and dir_ is bound from tmp_.path(),
    // so tmp_ must stay first.
    testutil::TempDir tmp_{"ravelock-device"};
    const fs::path& dir_ = tmp_.path();
    fs::path record_, opener_;
};

TEST_F(OpenerTest, AddressReachesTheOpenerAsOneArgumentNeverThroughAShell) {
    const std::string marker = (dir_ / "INJECTED").string();
    // A shell would act on each of these forms: the semicolon would create the marker, the dollar
    // parentheses the one ending in 2 and the backticks the one ending in 3. ${IFS} stands in for
    // the blank between touch and its file, because an address with a real blank is refused before
    // any opener starts.
    const std::string address = "https://example.com/x;touch${IFS}" + marker + ";$(touch${IFS}" +
                                marker + "2)`touch${IFS}" + marker + "3`&&id|cat";
    // A blank could also come from the path of the temporary folder, and the test would then fail
    // for the wrong reason.
    ASSERT_EQ(address.find(' '), std::string::npos);

    DesktopDevice d = device();
    ASSERT_TRUE(d.openUrl(address));
    // The record is complete only once the opener has finished.
    EXPECT_EQ(d.waitForOpeners(), 1);
    // The count of 1 shows that the address was not split, and the brackets show that nothing was
    // added or lost at its ends.
    EXPECT_EQ(recorded(), "1\n[" + address + "]\n");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(marker + "2"));
    EXPECT_FALSE(fs::exists(marker + "3"));
}

TEST_F(OpenerTest, StoreLinkOpensTheStoreWebPage) {
    DesktopDevice d = device();
    ASSERT_TRUE(d.openUrl("market://details?id=com.example.game"));
    EXPECT_EQ(d.waitForOpeners(), 1);
    EXPECT_EQ(recorded(), "1\n[https://play.google.com/store/apps/details?id=com.example.game]\n");
}

TEST_F(OpenerTest, RefusedAddressRunsNothingAndIsLogged) {
    DesktopDevice d = device();
    engine::LogCapture log;
    EXPECT_FALSE(d.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(d.openUrl("https://example.com/a b;$(touch x)"));
    EXPECT_FALSE(d.openUrl("https://example.com/\nfake line"));
    // No opener was started for any of the three, so the refusal comes before a process is
    // created, not from the script.
    EXPECT_EQ(d.waitForOpeners(), 0);
    EXPECT_FALSE(fs::exists(record_));
    EXPECT_EQ(log.count("refused to open"), 3);
    EXPECT_TRUE(log.contains("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("\\x0afake line"));  // no raw line break reaches the log
    // The address is quoted in the message, so a raw line break in it could pass for a separate
    // log entry. It has to appear as the visible text \x0a.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find('\n'), std::string::npos);
    }
}

TEST_F(OpenerTest, ARefusedCharacterIsNamedAndNeverReachesTheLogRaw) {
    DesktopDevice d = device();
    engine::LogCapture log;
    // U+202E makes the text after it display from right to left, so gnp.exe would look like
    // exe.png.
    EXPECT_FALSE(d.openUrl("https://example.com/\xe2\x80\xaegnp.exe"));
    // These two bytes are the UTF-8 form of U+0085; the message names the decoded character, not
    // the bytes.
    EXPECT_FALSE(d.openUrl("https://example.com/\xc2\x85"));
    EXPECT_EQ(d.waitForOpeners(), 0);
    EXPECT_FALSE(fs::exists(record_));
    EXPECT_TRUE(log.contains("it holds a bidirectional override (U+202E)"));
    // The three bytes of the character are logged as hexadecimal text, while the plain letters
    // around them stay readable.
    EXPECT_TRUE(log.contains("https://example.com/\\xe2\\x80\\xaegnp.exe"));
    EXPECT_TRUE(log.contains("it holds a blank or control character (0x85)"));
}

// The opener is another program: it gets the standard streams and none of the game's files,
// neither the log nor a file some library opened without close-on-exec.
TEST_F(OpenerTest, TheOpenerInheritsOnlyTheStandardStreams) {
    // Replaces the script from SetUp with one that lists the targets of its own open descriptors;
    // $$ is the shell's process id. The fixed exit status keeps a failed readlink from deciding
    // the result.
    std::ofstream(opener_) << "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > '"
                           << record_.string() << "'\nexit 0\n";
    fs::permissions(opener_, fs::perms::owner_all);
    const fs::path logFile = dir_ / "game.log", held = dir_ / "held.dat";
    std::ofstream(held) << "x";
    // The log has to be open while openUrl runs, or there would be no descriptor that could leak.
    ASSERT_TRUE(engine::Log::openFile(logFile.string()));
    // Such a descriptor normally survives the start of another program, so the check below passes
    // only if the device keeps it from the child itself.
    const int fd = ::open(held.c_str(), O_RDONLY);  // as a library might: no O_CLOEXEC
    ASSERT_GE(fd, 0);
    DesktopDevice d = device();
    ASSERT_TRUE(d.openUrl("https://example.com"));
    EXPECT_EQ(d.waitForOpeners(), 1);
    ::close(fd);
    engine::Log::closeFile();
    const std::string open = recorded();
    // An empty list would satisfy both searches below without proving anything.
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.find(logFile.string()), std::string::npos) << open;
    EXPECT_EQ(open.find(held.string()), std::string::npos) << open;
}

TEST_F(OpenerTest, MissingOpenerIsAFailureNotACrash) {
    DesktopDevice::Options o;
    o.opener = (dir_ / "no-such-program").string();
    DesktopDevice d(o);
    engine::LogCapture log;
    // The failure to start is already known when openUrl returns, so the caller does not have to
    // wait for the opener to learn of it.
    EXPECT_FALSE(d.openUrl("https://example.com"));
    EXPECT_TRUE(log.contains("cannot run"));
}

TEST(DesktopDevice, OverridesFixTheFacts) {
    DesktopDevice::Options o;
    o.language = "Chinese Simplified";
    o.memoryMb = 512;
    o.now = DateTime::parseIso("2025-12-31T23:59:30Z");
    o.offline = true;
    o.installedApps = {"com.example.other"};
    DesktopDevice d(o);
    // The override goes through the loose spelling and comes out as the name on the list.
    EXPECT_EQ(d.language(), "ChineseSimplified");
    EXPECT_EQ(d.systemMemoryMb(), 512);
    EXPECT_EQ(d.utcNow(), (DateTime{2025, 12, 31, 23, 59, 30}));
    // With a fixed time there is no zone shift: local time equals UTC.
    EXPECT_EQ(d.localNow(), d.utcNow());
    EXPECT_FALSE(d.internetReachable());
    EXPECT_TRUE(d.isAppInstalled("com.example.other"));
    // Names are compared whole, so the beginning of an installed name does not count.
    EXPECT_FALSE(d.isAppInstalled("com.example"));
    // The store app is reported as installed although the list of installed apps does not name it.
    EXPECT_TRUE(d.isStoreAppInstalled());
}

TEST(DesktopDevice, WithoutOverridesAnswersFromTheMachine) {
    // Whether the machine is online depends on its network; the route-table reading has its
    // own fixtures.
    DesktopDevice d;
    EXPECT_TRUE(d.isStoreAppInstalled());
    EXPECT_FALSE(d.isAppInstalled("com.example.other"));
    EXPECT_GT(d.systemMemoryMb(), 0);
    EXPECT_TRUE(d.utcNow().isValid());
    EXPECT_TRUE(d.localNow().isValid());
    // A lower bound holds on any later day, yet still catches a clock that reads 1970.
    EXPECT_GE(d.utcNow().year, 2024);
}

TEST(DesktopDevice, BadOverridesAreLoggedAndReplaced) {
    // The capture starts before the device is built, so messages logged during construction are
    // caught as well.
    engine::LogCapture log;
    DesktopDevice::Options o;
    o.language = "Klingon";
    o.memoryMb = -5;
    // The fields are set directly because parseIso refuses a date such as 30 February, which would
    // leave the override unset instead of bad.
    o.now = DateTime{2023, 2, 30, 0, 0, 0};
    DesktopDevice d(o);
    // A bad language becomes Unknown, while bad memory and time values are replaced by usable
    // ones.
    EXPECT_EQ(d.language(), "Unknown");
    EXPECT_GT(d.systemMemoryMb(), 0);
    EXPECT_TRUE(d.utcNow().isValid());
    EXPECT_TRUE(log.contains("Klingon"));
    EXPECT_TRUE(log.contains("-5"));
    EXPECT_TRUE(log.contains("2023-02-30"));
}

TEST(Device, ToastsLiveTwoRealSecondsAndAreLogged) {
    ScriptedDevice d;
    engine::LogCapture log;
    d.showToast("No internet connection");
    // Time moves only by the seconds passed in, so the test needs no waiting. The first toast has
    // 2 - 1.5 = 0.5 seconds left, and the second starts with its full time.
    d.update(1.5);
    d.showToast("Successfully!");
    ASSERT_EQ(d.toasts().size(), 2u);
    EXPECT_EQ(d.toasts()[0].text, "No internet connection");
    EXPECT_DOUBLE_EQ(d.toasts()[0].remainingSeconds, 0.5);
    EXPECT_DOUBLE_EQ(d.toasts()[1].remainingSeconds, Device::kToastSeconds);
    // A toast goes as soon as its time reaches zero, not one update later; the second still has
    // 1.5 seconds.
    d.update(0.5);
    ASSERT_EQ(d.toasts().size(), 1u);
    EXPECT_EQ(d.toasts()[0].text, "Successfully!");
    d.update(2.0);
    EXPECT_TRUE(d.toasts().empty());
    EXPECT_TRUE(log.contains("No internet connection"));
    // The history keeps toasts that have already expired.
    EXPECT_EQ(d.shownToasts(),
              (std::vector<std::string>{"No internet connection", "Successfully!"}));
}

TEST(Device, ScriptedDeviceRecordsEveryAction) {
    ScriptedDevice d;
    d.setOpenUrlResult(false);
    EXPECT_FALSE(d.quitRequested());
    EXPECT_FALSE(d.busyIndicator());

    d.setBusyIndicatorStyle(0);
    d.setBusyIndicator(true);
    EXPECT_TRUE(d.busyIndicator());
    // The scripted device returns the result set above and records the address as given, without
    // turning the store link into a web address.
    EXPECT_FALSE(d.openUrl("market://details?id=com.example"));
    d.showToast("hello");
    d.setBusyIndicator(false);
    d.quit();
    EXPECT_TRUE(d.quitRequested());
    EXPECT_FALSE(d.busyIndicator());
    EXPECT_EQ(d.quitCalls(), 1);
    EXPECT_EQ(d.openedUrls(), (std::vector<std::string>{"market://details?id=com.example"}));
    // Actions are kept in call order across all kinds. Questions such as busyIndicator() and the
    // setting of the scripted result leave no entry.
    EXPECT_EQ(d.actions(), (std::vector<std::string>{"busyStyle 0", "busy on",
                                                     "openUrl market://details?id=com.example",
                                                     "toast hello", "busy off", "quit"}));
    d.clearRecord();
    EXPECT_TRUE(d.actions().empty());
}

TEST(Device, ScriptedFactsAreSettable) {
    ScriptedDevice d;
    EXPECT_EQ(d.language(), "English");
    d.setLanguage("Czech");
    d.setMemoryMb(1024);
    // UTC and local time are set separately; here they lie two hours apart across midnight, so
    // mixing them up would show in the day.
    d.setUtcNow(DateTime{2024, 5, 1, 23, 30, 0});
    d.setLocalNow(DateTime{2024, 5, 2, 1, 30, 0});
    d.setInternet(false);
    d.setInstalledApps({"com.a"});
    d.setStoreAppInstalled(false);
    EXPECT_EQ(d.language(), "Czech");
    EXPECT_EQ(d.systemMemoryMb(), 1024);
    EXPECT_EQ(d.utcNow().day, 1);
    EXPECT_EQ(d.localNow().day, 2);
    EXPECT_FALSE(d.internetReachable());
    EXPECT_TRUE(d.isAppInstalled("com.a"));
    EXPECT_FALSE(d.isStoreAppInstalled());
}

TEST(Device, CurrentIsADesktopDeviceUntilReplaced) {
    // Null drops the current device, and the next call to current() must provide a desktop one.
    // The pointer form of dynamic_cast gives null for any other kind instead of throwing.
    Device::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&Device::current()), nullptr);

    auto scripted = std::make_unique<ScriptedDevice>();
    scripted->setLanguage("Thai");
    // Ownership passes to Device, so the scripted device is reached through current() from here
    // on.
    Device::setCurrent(std::move(scripted));
    EXPECT_EQ(Device::current().language(), "Thai");
    Device::current().quit();
    EXPECT_TRUE(Device::current().quitRequested());

    // Puts the default back, so later tests in this process do not meet the scripted device or its
    // quit request.
    Device::setCurrent(nullptr);
    EXPECT_FALSE(Device::current().quitRequested());
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&Device::current()), nullptr);
}

}  // namespace
