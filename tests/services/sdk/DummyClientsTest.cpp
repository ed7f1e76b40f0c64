// The dummy clients behind the facades: one exact log line per operation, empty answers, no
// callbacks, and no account key in clear.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "services/sdk/ConstantSdk.h"
#include "services/sdk/api/BannerAdControl.h"
#include "services/sdk/api/InterstitialAdControl.h"
#include "services/sdk/api/RewaredAdControl.h"
#include "services/sdk/api/SDKControl.h"
#include "services/sdk/common/DummyClient.h"

using namespace SDK::Api;

namespace {

struct Case {
    const char* what;
    std::function<void()> call;
    const char* line;
};

class DummyClients : public ::testing::Test {
  protected:
    void SetUp() override { ConstantSdk::IDRewarded = "ca-app-pub-1/2"; }
    void TearDown() override { ConstantSdk::IDRewarded.clear(); }

    void expectLines(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            engine::LogCapture log;
            c.call();
            ASSERT_EQ(log.lines().size(), 1u) << c.what;
            EXPECT_EQ(log.lines()[0].message, c.line) << c.what;
            EXPECT_EQ(log.lines()[0].category, "sdk") << c.what;
        }
    }

    SDKControl sdk;
    InterstitialAdControl ads;
    RewaredAdControl rewarded;
    BannerAdControl banner;
};

TEST_F(DummyClients, ServiceOperationsWriteTheirLine) {
    expectLines({
        {"startSDK", [&] { sdk.startSDK(); }, "Dummy start SDK"},
        {"initializeFacbookAds", [&] { sdk.initializeFacbookAds(); },
         "Dummy call initialize Facbook Audience"},
        {"initializeFirebaseTracking",
         [&] { sdk.initializeFirebaseTracking("a", "b", "c", "d", "e"); },
         "Dummy call tracking Firebase"},
        {"OnPause", [&] { sdk.OnPause(); }, "Dummy call onPause"},
        {"OnResume", [&] { sdk.OnResume(); }, "Dummy call onResume"},
        {"LogEventFirebase", [&] { sdk.LogEventFirebase("Level_10", "Play_game"); },
         "Dummy call Log Event Firebase : Level_10  Play_game"},
        {"exitApp", [&] { sdk.exitApp(); }, "Dummy exit App"},
        {"showTest", [&] { sdk.showTest("banner"); }, "Dummy show Test :  banner"},
        {"showExitAds", [&] { sdk.showExitAds(); }, "Dummy Show exit ads"},
        {"loadExitAds", [&] { sdk.loadExitAds(); }, "Dummy Load exit ads"},
        {"isExitAdsLoad", [&] { EXPECT_FALSE(sdk.isExitAdsLoad()); },
         "Dummy Load exit ads false !"},
        {"getMoreApp", [&] { EXPECT_EQ(sdk.getMoreApp(), std::optional<std::string>("")); },
         "Dummy Load data more app !"},
        {"getRatingDialog", [&] { EXPECT_EQ(sdk.getRatingDialog(), ""); },
         "Get Data to popup Rate !"},
        {"setDefaultAds", [&] { sdk.setDefaultAds("start", "admob", "ca-1/2", 1, 1, 0, 0, 0, 0); },
         "Dummy Set Ads Default With Param: start type: admob ids: ca-1/2"},
        {"setDefaultAdsAllParam",
         [&] { sdk.setDefaultAdsAllParam("admob", "ca-1/2", 1, 1, 0, 0, 0, 0); },
         "Dummy Set Ads Default With All Param- Type= admob ids: ca-1/2"},
    });
}

TEST_F(DummyClients, AdOperationsWriteTheirLine) {
    expectLines({
        {"setAdListener", [&] { ads.setAdListener(); }, "Dummy set ads listener"},
        {"loadAds", [&] { ads.loadAds("game_over"); },
         "Dummy load ad with activity, param = game_over"},
        {"loadTimeAds", [&] { ads.loadTimeAds(); },
         "Dummy load ad with activity, param = Time_ads "},
        {"loadAndShowAds", [&] { ads.loadAndShowAds("pause"); },
         "Dummy load & show ad with activity, param = pause"},
        {"showAds", [&] { ads.showAds("gameplay"); },
         "Dummy show ad with activity, param = gameplay"},
        {"showTimeAds", [&] { ads.showTimeAds(); },
         "Dummy show ad with activity, param = Time_ads"},
        {"LoadAndShowTimeAds", [&] { ads.LoadAndShowTimeAds(); },
         "Dummy show ad with activity, param = Time_ads"},
        {"interstitial showTest", [&] { ads.showTest("hello"); }, "Dummy hello"},
        {"showBanner", [&] { banner.showBanner(2); },
         "Show Banner Ads with activity, position = 2"},
        {"hideBanner", [&] { banner.hideBanner(); }, "Dummy Hide Banner"},
        {"setRewardedVideoListener", [&] { rewarded.setRewardedVideoListener(); },
         "Dummy set rewarded ads listener"},
        {"showRewarded", [&] { rewarded.showRewarded(); }, "Dummy show rewared ad with activity"},
        {"loadRewarded", [&] { rewarded.loadRewarded(); },
         "Dummy load ad with activity, admob_video_ads_id = ca-app-pub-1/2"},
        {"loadAndShowRewarded", [&] { rewarded.loadAndShowRewarded(); },
         "Dummy load & show rewared ad with activity, admob_video_ads_id = ca-app-pub-1/2"},
    });
}

TEST_F(DummyClients, RewardedInfoIsEmptyAndSilent) {
    engine::LogCapture log;
    EXPECT_EQ(rewarded.getRewardedAdsInfo(), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DummyClients, UnsetRewardedUnitIdPassesEmptyString) {
    ConstantSdk::IDRewarded.clear();
    expectLines({{"loadRewarded", [&] { rewarded.loadRewarded(); },
                  "Dummy load ad with activity, admob_video_ads_id = "}});
}

TEST(DummyClientConstruction, EachFacadeAnnouncesItsClient) {
    const std::vector<Case> cases = {
        {"SDKControl", [] { SDKControl c; }, "Created DummyClient"},
        {"InterstitialAdControl", [] { InterstitialAdControl c; }, "Created DummyAdClient"},
        {"BannerAdControl", [] { BannerAdControl c; }, "Created DummyBannerAdClient"},
        {"RewaredAdControl", [] { RewaredAdControl c; }, "Created DummyRewardedClient"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        c.call();
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0].message, c.line) << c.what;
    }
}

TEST(DummyClientSecrets, InitLineMasksTheAnalyticsKeyAndOmitsTheApiKey) {
    SDKControl sdk;
    engine::LogCapture log;
    sdk.initSDK("RVLK7Q2M9X4T8B1N6C3D", "1:4027163985127:android:7a3c91e04b5d2f68",
                "AIzaSecretApiKeyThatMustNotBeLogged0000");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message,
              "Dummy init SDK with flurryId= RVLK\u2026 "
              "firebaseAppId=1:4027163985127:android:7a3c91e04b5d2f68");
    EXPECT_EQ(log.count("RVLK7Q2M9X4T8B1N6C3D"), 0);
    EXPECT_EQ(log.count("AIzaSecret"), 0);
}

TEST(DummyClientSecrets, MaskTable) {
    using SDK::Common::DummyClient;
    EXPECT_EQ(DummyClient::maskSecret(""), "");
    EXPECT_EQ(DummyClient::maskSecret("ABC"), "\u2026");
    EXPECT_EQ(DummyClient::maskSecret("ABCDEFG"), "\u2026");
    EXPECT_EQ(DummyClient::maskSecret("ABCDEFGH"), "ABCD\u2026");
}

}  // namespace
