// The build's account values come from data/settings.json; bad or missing entries are named in
// the log and leave empty values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "common/TempDir.h"
#include "platform/device/Device.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/Log.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/api/SDKControl.h"

namespace {

const testutil::TempDir& tempDir() {
    static const testutil::TempDir dir{"ravelock-sdk"};
    return dir;
}

std::string writeTemp(const std::string& name, const std::string& text) {
    auto path = tempDir() / name;
    std::ofstream(path) << text;
    return path.string();
}

TEST(BuildSettings, ShippedFileIsCompleteAndWellFormed) {
    engine::LogCapture log;
    BuildSettings s = BuildSettings::load(BuildSettings::defaultPath());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
    EXPECT_GT(s.appNumber, 0);
    EXPECT_TRUE(std::regex_match(s.flurryId, std::regex("[A-Z0-9]{20}")));
    EXPECT_TRUE(
        std::regex_match(s.firebaseAppId, std::regex("[0-9]:[0-9]{13}:android:[0-9a-f]{16}")));
    EXPECT_EQ(s.firebaseAppId.size(), 40u);
    EXPECT_EQ(s.firebaseKey.size(), 39u);
    EXPECT_TRUE(
        std::regex_match(s.interstitialAdUnitId, std::regex("ca-app-pub-[0-9]{16}/[0-9]{10}")));
    EXPECT_TRUE(std::regex_match(s.videoAdGameId, std::regex("[0-9]{7}")));
    ASSERT_EQ(s.fallbackPackageIds.size(), 3u);
    for (const auto& id : s.fallbackPackageIds) EXPECT_FALSE(id.empty());
    EXPECT_FALSE(s.privacyPolicyUrl.empty());
    EXPECT_FALSE(s.packageName.empty());
}

TEST(BuildSettings, MissingFileIsNamedAndLeavesEmptyValues) {
    engine::LogCapture log;
    BuildSettings s = BuildSettings::load("/nonexistent/dir/settings.json");
    EXPECT_TRUE(log.contains("/nonexistent/dir/settings.json"));
    EXPECT_EQ(s.appNumber, 0);
    EXPECT_EQ(s.flurryId, "");
    EXPECT_EQ(s.fallbackPackageIds, (std::vector<std::string>{"", "", ""}));
}

// A folder or a device where the file should be, or a number out of range, is one clear line.
TEST(BuildSettings, AFolderDeviceOrHugeNumberIsOneLineAndLeavesEmptyValues) {
    auto dir = tempDir() / "settings_dir.json";
    std::filesystem::create_directories(dir);
    const std::string huge = writeTemp("huge.json", R"({"appNumber": 1e400})");
    for (std::string path : {dir.string(), std::string("/dev/zero"), huge}) {
        engine::LogCapture log;
        BuildSettings s = BuildSettings::load(path);
        ASSERT_FALSE(log.lines().empty()) << path;
        EXPECT_NE(log.lines().front().message.find(path), std::string::npos)
            << log.lines().front().message;
        EXPECT_EQ(s.appNumber, 0);
        EXPECT_EQ(s.fallbackPackageIds, (std::vector<std::string>{"", "", ""}));
    }
    std::filesystem::remove(dir);
}

TEST(BuildSettings, BadEntriesAreNamedWithFileAndKey) {
    const std::string complete = R"({"appNumber": 3, "flurryId": "F", "firebaseAppId": "A",
        "firebaseKey": "K", "interstitialAdUnitId": "U", "videoAdGameId": "1234567",
        "fallbackPackageIds": ["a", "b", "c"], "privacyPolicyUrl": "https://p",
        "packageName": "com.x"})";
    struct Case {
        const char* name;
        std::string json;
        const char* key;
    };
    auto without = [&](const std::string& key) {
        auto j = nlohmann::json::parse(complete);
        j.erase(key);
        return j.dump();
    };
    const Case cases[] = {
        {"no_app", without("appNumber"), "appNumber"},
        {"no_key", without("flurryId"), "flurryId"},
        {"no_ids", without("fallbackPackageIds"), "fallbackPackageIds"},
        {"bad_app", R"({"appNumber": "seven"})", "appNumber"},
        {"big_app", R"({"appNumber": 5000000000})", "appNumber"},
        {"wrapping_app", R"({"appNumber": 18446744073709551615})", "appNumber"},
        {"bad_url", R"({"privacyPolicyUrl": 12})", "privacyPolicyUrl"},
        {"short_ids", R"({"fallbackPackageIds": ["only"]})", "fallbackPackageIds"},
        {"not_object", "[1, 2]", "not a JSON object"},
        {"broken", "{\"appNumber\": ", "not a JSON object"},
    };
    for (const auto& c : cases) {
        std::string path = writeTemp(std::string(c.name) + ".json", c.json);
        engine::LogCapture log;
        BuildSettings s = BuildSettings::load(path);
        bool named = false;
        for (const auto& l : log.lines())
            named = named || (l.message.find(path) != std::string::npos &&
                              l.message.find(c.key) != std::string::npos);
        EXPECT_TRUE(named) << c.name;
        EXPECT_EQ(s.fallbackPackageIds.size(), 3u) << c.name;
        std::filesystem::remove(path);
    }
    // A short list keeps what it has.
    std::string path = writeTemp("short.json", R"({"fallbackPackageIds": ["only"]})");
    EXPECT_EQ(BuildSettings::load(path).fallbackPackageIds,
              (std::vector<std::string>{"only", "", ""}));
    std::filesystem::remove(path);
}

TEST(RateGame, OpensThisGamesStorePage) {
    auto device = std::make_unique<engine::ScriptedDevice>();
    auto* scripted = device.get();
    engine::Device::setCurrent(std::move(device));
    SDK::Api::SDKControl sdk;
    EXPECT_EQ(sdk.GetPackageName(), BuildSettings::get().packageName);
    sdk.RateGame();
    EXPECT_EQ(scripted->openedUrls(), (std::vector<std::string>{"market://details?id=" +
                                                                BuildSettings::get().packageName}));
    engine::Device::setCurrent(nullptr);
}

}  // namespace
