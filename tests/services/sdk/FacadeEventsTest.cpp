// The facades as listeners: each callback becomes its event, with the control as the sender and
// the values in the right fields; events start with one empty handler so raising them with no
// subscriber is harmless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/sdk/SDKClientFactory.h"
#include "services/sdk/api/InterstitialAdControl.h"
#include "services/sdk/api/RewaredAdControl.h"
#include "services/sdk/api/SDKControl.h"
#include "services/sdk/common/DummyAdClient.h"
#include "services/sdk/common/DummyBannerAdClient.h"
#include "services/sdk/common/DummyClient.h"
#include "services/sdk/common/DummyRewardedAdClient.h"

using namespace SDK;
using namespace SDK::Api;

namespace {

// Captures the listener a facade hands the factory, so the test can play the service.
struct Captured {
    Common::ISDKListener* sdk = nullptr;
    int sdkClients = 0;
};

class FacadeEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        SDKClientFactory::Makers m;
        m.sdk = [this](Common::ISDKListener* l) -> std::unique_ptr<Common::SDKClient> {
            captured.sdk = l;
            ++captured.sdkClients;
            return std::make_unique<Common::DummyClient>();
        };
        SDKClientFactory::setMakers(std::move(m));
    }
    void TearDown() override { SDKClientFactory::resetMakers(); }

    Captured captured;
};

TEST_F(FacadeEvents, OnFinishCarriesBothValuesAndTheSender) {
    SDKControl sdk;
    ASSERT_NE(captured.sdk, nullptr);
    EXPECT_EQ(captured.sdkClients, 1);

    std::vector<std::pair<SDKControl*, SDKInitListenerEventArgs>> seen;
    int id = sdk.onFinish.add([&](SDKControl* sender, const SDKInitListenerEventArgs& a) {
        seen.push_back({sender, a});
    });
    captured.sdk->onFinish(42, "ready");
    captured.sdk->onFinish(-1, "");  // raised every time, nothing remembered
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, &sdk);
    EXPECT_EQ(seen[0].second.paramInt, 42);
    EXPECT_EQ(seen[0].second.paramString, "ready");
    EXPECT_EQ(seen[1].second.paramInt, -1);

    sdk.onFinish.remove(id);
    captured.sdk->onFinish(1, "late");
    EXPECT_EQ(seen.size(), 2u);

    // The client was built once, at construction, and every operation uses it.
    sdk.startSDK();
    sdk.OnPause();
    EXPECT_EQ(captured.sdkClients, 1);
}

TEST_F(FacadeEvents, EveryEventStartsWithOneEmptyHandler) {
    SDKControl sdk;
    InterstitialAdControl ads;
    RewaredAdControl rewarded;
    EXPECT_EQ(sdk.onFinish.size(), 1u);
    for (auto* e : {&ads.AdLoaded, &ads.AdError, &ads.AdDismissed}) EXPECT_EQ(e->size(), 1u);
    EXPECT_EQ(rewarded.AdRewardedVideoAdFailedToLoad.size(), 1u);
    for (auto* e : {&rewarded.AdRewardedFinish, &rewarded.AdRewardedVideoAdLoaded,
                    &rewarded.AdRewardedVideoCloseWithoutRewarded})
        EXPECT_EQ(e->size(), 1u);

    // Raising with nobody subscribed does nothing.
    captured.sdk->onFinish(0, "x");
    ads.onLoaded("game_over");
    ads.onError("pause", "no fill");
    ads.onDismissed("gameplay");
    rewarded.onRewarded();
    rewarded.onRewardedVideoAdFailedToLoad("no fill");
    rewarded.onRewardedVideoAdLoaded();
    rewarded.onVideoCloseWithOutRewarded();
}

TEST_F(FacadeEvents, InterstitialCallbacksFillParamAndError) {
    InterstitialAdControl ads;
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        return [&, what](InterstitialAdControl* sender, const AdListenerEventAgr& a) {
            EXPECT_EQ(sender, &ads);
            seen.push_back(std::string(what) + "|" + a.adsType + "|" + a.param + "|" + a.error);
        };
    };
    ads.AdLoaded.add(record("loaded"));
    ads.AdError.add(record("error"));
    ads.AdDismissed.add(record("dismissed"));

    ads.onLoaded("game_over");
    ads.onError("pause", "No fill");
    ads.onDismissed("gameplay");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded||game_over|", "error||pause|No fill",
                                              "dismissed||gameplay|"}));
}

TEST_F(FacadeEvents, RewardedCallbacksReachTheirEvents) {
    RewaredAdControl rewarded;
    std::vector<std::string> seen;
    auto plain = [&](const char* what) {
        return [&, what](RewaredAdControl* sender, const EventArgs&) {
            EXPECT_EQ(sender, &rewarded);
            seen.push_back(what);
        };
    };
    rewarded.AdRewardedFinish.add(plain("finish"));
    rewarded.AdRewardedVideoAdLoaded.add(plain("loaded"));
    rewarded.AdRewardedVideoCloseWithoutRewarded.add(plain("closed"));
    rewarded.AdRewardedVideoAdFailedToLoad.add([&](RewaredAdControl*, const AdListenerEventAgr& a) {
        seen.push_back("failed|" + a.adsType + "|" + a.param + "|" + a.error);
    });

    rewarded.onRewardedVideoAdLoaded();
    rewarded.onRewarded();
    rewarded.onVideoCloseWithOutRewarded();
    rewarded.onRewardedVideoAdFailedToLoad("timeout");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "finish", "closed", "failed||timeout|"}));
}

TEST(SDKClientFactoryChoice, DesktopBuildTakesTheDummyClients) {
    struct NoAds : Common::IAdListener {
        void onLoaded(const std::string&) override {}
        void onError(const std::string&, const std::string&) override {}
        void onDismissed(const std::string&) override {}
    } adListener;
    struct NoReward : Common::RAdListener {
        void onRewarded() override {}
        void onRewardedVideoAdFailedToLoad(const std::string&) override {}
        void onRewardedVideoAdLoaded() override {}
        void onVideoCloseWithOutRewarded() override {}
    } rewardListener;
    struct NoFinish : Common::ISDKListener {
        void onFinish(std::int32_t, const std::string&) override {}
    } finishListener;

    auto sdk = SDKClientFactory::GetISDKClient(&finishListener);
    auto ad = SDKClientFactory::GetIAdClient(&adListener);
    auto banner = SDKClientFactory::GetIAdBannerClient();
    auto rewarded = SDKClientFactory::GetRewardedAdClient(&rewardListener);
    EXPECT_NE(dynamic_cast<Common::DummyClient*>(sdk.get()), nullptr);
    EXPECT_NE(dynamic_cast<Common::DummyAdClient*>(ad.get()), nullptr);
    EXPECT_NE(dynamic_cast<Common::DummyBannerAdClient*>(banner.get()), nullptr);
    EXPECT_NE(dynamic_cast<Common::DummyRewardedAdClient*>(rewarded.get()), nullptr);
}

}  // namespace
