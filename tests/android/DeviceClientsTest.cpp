// The facades over the device clients, against stand-in service classes that record every call:
// class, method, and each argument's kind and value in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "android/TestJvm.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaValue.h"
#include "platform/android/JniException.h"
#include "platform/android/JniProxy.h"
#include "platform/android/JniVm.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "services/sdk/ConstantSdk.h"
#include "services/sdk/SDKClientFactory.h"
#include "services/sdk/android/AndroidBannerAdClient.h"
#include "services/sdk/android/AndroidInterstitialAdClient.h"
#include "services/sdk/android/AndroidRewaredAdClient.h"
#include "services/sdk/android/AndroidSDKClient.h"
#include "services/sdk/android/Utils.h"
#include "services/sdk/api/BannerAdControl.h"
#include "services/sdk/api/InterstitialAdControl.h"
#include "services/sdk/api/RewaredAdControl.h"
#include "services/sdk/api/SDKControl.h"

using namespace SDK;
using namespace SDK::Api;
using engine::JavaClass;

namespace {

// Given to the SDK client by its maker below and expected back as Integer 7 in the start and init
// calls.
constexpr std::int32_t kAppNumber = 7;

// Returns the calls recorded since the previous take and leaves the recorder empty, so each
// comparison sees only its own calls.
std::vector<std::string> takeCalls() {
    engine::JniRef arr = JavaClass::find("standin.Recorder").callStatic("take");
    JNIEnv* env = engine::JniVm::env();
    auto a = static_cast<jobjectArray>(arr.get());
    std::vector<std::string> out;
    for (jsize i = 0; i < env->GetArrayLength(a); ++i) {
        jobject s = env->GetObjectArrayElement(a, i);
        out.push_back(engine::JavaValue::fromJava(env, s).toString());
        // Local references are normally freed when native code returns to Java. This thread was
        // not entered from Java, so without the delete they would pile up with each element.
        env->DeleteLocalRef(s);
    }
    return out;
}

// Routes the facades to the real Android clients while the Java side is played by recording
// classes. Facades are built inside the tests, after SetUp, because a facade obtains its client
// from the makers when it is constructed.
class DeviceClients : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_JVM();
        // Runs whatever an earlier test left in the queue, so it cannot fire in the middle of this
        // one.
        engine::MainThread::drain();
        Android::Utils::setHostActivityClass("standin.Host");
        SDKClientFactory::Makers m;
        m.sdk = [](Common::ISDKListener* l) {
            return std::make_unique<Android::AndroidSDKClient>(l, kAppNumber);
        };
        m.ad = [](Common::IAdListener* l) {
            return std::make_unique<Android::AndroidInterstitialAdClient>(l);
        };
        m.banner = [] { return std::make_unique<Android::AndroidBannerAdClient>(); };
        m.rewarded = [](Common::RAdListener* l) {
            return std::make_unique<Android::AndroidRewaredAdClient>(l);
        };
        SDKClientFactory::setMakers(std::move(m));
        JavaClass::find("b.a.AdConfig").callStaticVoid("answer", {nullptr, nullptr, false});
        JavaClass::find("b.a.Rewarded").callStaticVoid("answer", {nullptr});
        // Discards everything recorded up to this point; the tests compare whole call lists and
        // would fail on a leftover.
        takeCalls();
    }
    // Makers, host class and reward id are all process-wide, so each is put back for the tests
    // that follow.
    void TearDown() override {
        SDKClientFactory::resetMakers();
        Android::Utils::setHostActivityClass(Android::Utils::DefaultHostActivityClassName);
        ConstantSdk::IDRewarded.clear();
    }
};

// One facade operation and the exact native calls it must cause, in order. An empty list asserts
// that it makes none.
struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<std::string> calls;
};

// Cases run in order on the same facades, so an earlier one can change the state a later one sees.
void expectCalls(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        c.call();
        // An EXPECT rather than an ASSERT: a mismatch is reported under the case's name, the
        // recorder has been emptied anyway, and the remaining cases still run.
        EXPECT_EQ(takeCalls(), c.calls) << c.what;
    }
}

// The expected text holds class, method, and kind and value of each argument, so a swapped order
// or a different boxing fails. The order is not uniform: startSDK passes the activity before the
// app number, initSDK after it.
TEST_F(DeviceClients, ServiceOperationsMakeTheirNativeCalls) {
    // Construction must make no recorded call, since the first case expects startSDK's call alone.
    SDKControl sdk;
    const std::string S = "String ";
    // SetUp made the service answer null, and the two text queries treat that differently:
    // getMoreApp gives nullopt, getRatingDialog an empty string. The two setDefaultAds forms end
    // in one Java method name and are told apart only by argument count, ten with the placement
    // and nine without.
    expectCalls({
        {"startSDK: activity, then app number",
         [&] { sdk.startSDK(); },
         {"b.a.App.start(activity, Integer 7, RequestListener)"}},
        {"initSDK: app number, then activity",
         [&] { sdk.initSDK("FLURRY", "1:2:android:3", "KEY"); },
         {"b.a.App.init(Integer 7, activity, String \"FLURRY\", String \"1:2:android:3\", "
          "String \"KEY\", RequestListener)"}},
        {"initializeFacbookAds",
         [&] { sdk.initializeFacbookAds(); },
         {"b.a.App.initializeF(activity)"}},
        {"initializeFirebaseTracking",
         [&] { sdk.initializeFirebaseTracking("a", "b", "c", "d", "e"); },
         {"b.a.FB.initializeAppX(activity, String \"a\", String \"b\", String \"c\", String \"d\", "
          "String \"e\")"}},
        {"OnPause", [&] { sdk.OnPause(); }, {"b.a.App.onPause()"}},
        {"OnResume", [&] { sdk.OnResume(); }, {"b.a.App.onResume()"}},
        {"LogEventFirebase",
         [&] { sdk.LogEventFirebase("Level_10", "Play_game"); },
         {"b.a.FB.logEvent(activity, String \"Level_10\", String \"Play_game\")"}},
        {"exitApp", [&] { sdk.exitApp(); }, {"b.a.AdConfig.onBackPress(activity)"}},
        {"showTest", [&] { sdk.showTest("t"); }, {"b.a.AdConfig.showTest(activity, String \"t\")"}},
        {"showExitAds", [&] { sdk.showExitAds(); }, {"b.a.AdConfig.showExitAds(activity)"}},
        {"loadExitAds", [&] { sdk.loadExitAds(); }, {"b.a.AdConfig.loadExitAds(activity)"}},
        {"isExitAdsLoad",
         [&] { EXPECT_FALSE(sdk.isExitAdsLoad()); },
         {"b.a.AdConfig.isExitAdLoaded()"}},
        {"getMoreApp",
         [&] { EXPECT_EQ(sdk.getMoreApp(), std::nullopt); },
         {"b.a.AdConfig.getMoreApp(activity)"}},
        {"getRatingDialog",
         [&] { EXPECT_EQ(sdk.getRatingDialog(), ""); },
         {"b.a.AdConfig.getRatingDialog(activity)"}},
        {"setDefaultAds: ten arguments",
         [&] { sdk.setDefaultAds("start", "admob", "ca-1/2", 1, 2, 3, 4, 5, 6); },
         {"b.a.AdConfig.setDefaultAds(activity, String \"start\", String \"admob\", "
          "String \"ca-1/2\", Integer 1, Integer 2, Integer 3, Integer 4, Integer 5, Integer 6)"}},
        {"setDefaultAdsAllParam: nine arguments, same method",
         [&] { sdk.setDefaultAdsAllParam("admob", "ca-1/2", 1, 1, 0, 0, 0, 0); },
         {"b.a.AdConfig.setDefaultAds(activity, String \"admob\", String \"ca-1/2\", Integer 1, "
          "Integer 1, Integer 0, Integer 0, Integer 0, Integer 0)"}},
    });
}

TEST_F(DeviceClients, FacebookInitIsLoggedAfterTheCall) {
    SDKControl sdk;
    engine::LogCapture log;
    sdk.initializeFacbookAds();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"b.a.App.initializeF(activity)"}));
    EXPECT_TRUE(log.contains("Init Facebook Ads Compledted !"));
}

TEST_F(DeviceClients, QueriesReturnWhatTheServiceAnswers) {
    SDKControl sdk;
    RewaredAdControl rewarded;
    const std::string more = R"([{"name":"Derby \u00e9","id":"1"}])";
    // The answers are given in the order more-apps text, rating text, exit-ad flag, and each query
    // below must pick its own.
    JavaClass::find("b.a.AdConfig").callStaticVoid("answer", {more, std::string("rate"), true});
    JavaClass::find("b.a.Rewarded").callStaticVoid("answer", {std::string("info")});
    EXPECT_EQ(sdk.getMoreApp(), more);
    EXPECT_EQ(sdk.getRatingDialog(), "rate");
    EXPECT_TRUE(sdk.isExitAdsLoad());
    EXPECT_EQ(rewarded.getRewardedAdsInfo(), "info");
    EXPECT_EQ(Android::Utils::packageName(), "com.ravelock.standin");
}

TEST_F(DeviceClients, AdOperationsMakeTheirNativeCalls) {
    InterstitialAdControl ads;
    BannerAdControl banner;
    RewaredAdControl rewarded;
    // The ad calls put the placement before the activity, while most service calls begin with the
    // activity. loadAds and showAds also exist with the activity alone, which is what the
    // time-based operations use, so a lost placement would silently select the other overload.
    expectCalls({
        {"setAdListener",
         [&] { ads.setAdListener(); },
         {"b.a.AdConfig.setAdListener(AdsListener)"}},
        {"loadAds: placement, then activity",
         [&] { ads.loadAds("game_over"); },
         {"b.a.AdConfig.loadAds(String \"game_over\", activity)"}},
        {"loadTimeAds", [&] { ads.loadTimeAds(); }, {"b.a.AdConfig.loadAds(activity)"}},
        {"showAds: placement, then activity",
         [&] { ads.showAds("pause"); },
         {"b.a.AdConfig.showAds(String \"pause\", activity)"}},
        {"showTimeAds", [&] { ads.showTimeAds(); }, {"b.a.AdConfig.showAds(activity)"}},
        {"LoadAndShowTimeAds: the same one call",
         [&] { ads.LoadAndShowTimeAds(); },
         {"b.a.AdConfig.showAds(activity)"}},
        {"loadAndShowAds: placement, then activity",
         [&] { ads.loadAndShowAds("gameplay"); },
         {"b.a.AdConfig.loadAndShowAds(String \"gameplay\", activity)"}},
        {"interstitial showTest: no native call", [&] { ads.showTest("x"); }, {}},
        {"showBanner (int parameter)",
         [&] { banner.showBanner(2); },
         {"b.a.AdConfig.showBanner(activity, Integer 2)"}},
        {"hideBanner", [&] { banner.hideBanner(); }, {"b.a.AdConfig.hideBanner(activity)"}},
        {"setRewardedVideoListener",
         [&] { rewarded.setRewardedVideoListener(); },
         {"b.a.Rewarded.setRewardedVideoListener(RewardedVideoListener)"}},
        {"getRewardedAdsInfo",
         [&] { EXPECT_EQ(rewarded.getRewardedAdsInfo(), ""); },
         {"b.a.Rewarded.getRewardedAdsInfo(activity)"}},
        {"loadRewarded without a unit id",
         [&] { rewarded.loadRewarded(); },
         {"b.a.Rewarded.loadRewarded(activity, String \"\")"}},
        {"loadAndShowRewarded",
         [&] {
             // Set after the facade was built, which shows that the unit id is read at the time of
             // the call. The loadRewarded case above expects an empty id and so has to run before
             // this one.
             ConstantSdk::IDRewarded = "ca-app-pub-9/8";
             rewarded.loadAndShowRewarded();
         },
         {"b.a.Rewarded.loadAndShowRewarded(activity, String \"ca-app-pub-9/8\")"}},
        {"showRewarded", [&] { rewarded.showRewarded(); }, {"b.a.Rewarded.showRewarded(activity)"}},
    });
}

TEST_F(DeviceClients, OnFinishReachesTheFacadeWithBothValues) {
    SDKControl sdk;
    std::vector<std::pair<int, std::string>> seen;
    sdk.onFinish.add([&](SDKControl* sender, const SDKInitListenerEventArgs& a) {
        EXPECT_EQ(sender, &sdk);
        seen.push_back({a.paramInt, a.paramString});
    });
    // This call hands the service its RequestListener; until then fireFinish would have nobody to
    // notify.
    sdk.initSDK("F", "A", "K");
    JavaClass app = JavaClass::find("b.a.App");

    // The last argument chooses the thread: false calls back on this one, the main thread, so the
    // event is raised before the call returns and no drain is needed.
    app.callStaticVoid("fireFinish", {1, std::string("on main"), false});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::pair<int, std::string>{1, "on main"}));

    // From the service's own thread: raised only when the main thread drains its queue.
    app.callStaticVoid("fireFinish", {-5, std::string("from service thread"), true});
    EXPECT_EQ(seen.size(), 1u);
    engine::MainThread::drain();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (std::pair<int, std::string>{-5, "from service thread"}));
}

TEST_F(DeviceClients, InterstitialCallbacksReachTheFacade) {
    InterstitialAdControl ads;
    std::vector<std::string> seen;
    // Builds a handler that writes event, adsType, param and error separated by bars, so a failed
    // pause ad reads error||pause|No fill. The label is captured by value because the parameter is
    // gone once record returns, while seen and ads outlive the handlers.
    auto record = [&](const char* what) {
        return [&, what](InterstitialAdControl* sender, const AdListenerEventAgr& a) {
            EXPECT_EQ(sender, &ads);
            seen.push_back(std::string(what) + "|" + a.adsType + "|" + a.param + "|" + a.error);
        };
    };
    ads.AdLoaded.add(record("loaded"));
    ads.AdError.add(record("error"));
    ads.AdDismissed.add(record("dismissed"));
    ads.setAdListener();
    JavaClass cfg = JavaClass::find("b.a.AdConfig");
    cfg.callStaticVoid("fireLoaded", {std::string("game_over"), false});
    cfg.callStaticVoid("fireError", {std::string("pause"), std::string("No fill"), true});
    cfg.callStaticVoid("fireDismissed", {std::string("gameplay"), true});
    // Only the loaded event came on this thread; the other two wait in the queue.
    EXPECT_EQ(seen.size(), 1u);
    engine::MainThread::drain();
    // The queued events arrive in the order they were fired, and adsType stays empty in all three.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded||game_over|", "error||pause|No fill",
                                              "dismissed||gameplay|"}));
}

TEST_F(DeviceClients, RewardedCallbacksReachTheFacade) {
    RewaredAdControl rewarded;
    std::vector<std::string> seen;
    auto plain = [&](const char* what) {
        return [&, what](RewaredAdControl*, const EventArgs&) { seen.push_back(what); };
    };
    rewarded.AdRewardedFinish.add(plain("finish"));
    rewarded.AdRewardedVideoAdLoaded.add(plain("loaded"));
    rewarded.AdRewardedVideoCloseWithoutRewarded.add(plain("closed"));
    // For a rewarded video the service's message arrives in param, whereas the interstitial's
    // failure carries it in error.
    rewarded.AdRewardedVideoAdFailedToLoad.add([&](RewaredAdControl*, const AdListenerEventAgr& a) {
        seen.push_back("failed|" + a.param);
    });
    rewarded.setRewardedVideoListener();
    JavaClass r = JavaClass::find("b.a.Rewarded");
    // All four callbacks are fired with the same text, in a different order from the subscriptions
    // above, so each event must be matched by its method name. Only the failure passes the text
    // on.
    for (const char* m : {"onRewardedVideoAdLoaded", "onRewarded", "onVideoCloseWithOutRewarded",
                          "onRewardedVideoAdFailedToLoad"})
        r.callStaticVoid("fire", {std::string(m), std::string("no fill"), false});
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "finish", "closed", "failed|no fill"}));
}

TEST_F(DeviceClients, ServiceFailureSurfacesInTheCaller) {
    SDKControl sdk;
    JavaClass::find("standin.Recorder").callStaticVoid("failNext", {std::string("service down")});
    try {
        sdk.initSDK("F", "A", "K");
        ADD_FAILURE() << "no exception";
    } catch (const engine::JniException& e) {
        EXPECT_NE(std::string(e.what()).find("service down"), std::string::npos) << e.what();
    }
    // Drops anything the failed call left in the recorder, so the comparison after OnResume sees
    // that call alone.
    takeCalls();
    // JNI forbids most calls while a Java exception is pending, so this one succeeds only if the
    // failure was cleared when it was turned into a C++ exception.
    sdk.OnResume();  // the bridge goes on working
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"b.a.App.onResume()"}));
}

TEST_F(DeviceClients, MissingHostActivityIsLoggedAndPassedAsNull) {
    // Must come before the facade is built, as must the log capture: the missing class is reported
    // during construction, not at the first ad call.
    Android::Utils::setHostActivityClass("no.such.HostActivity");
    engine::LogCapture log;
    InterstitialAdControl ads;
    EXPECT_TRUE(log.contains("no.such.HostActivity"));
    // The missing activity does not stop the operation: the call is still made, with null in the
    // activity's place.
    ads.loadAds("game_over");
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{"b.a.AdConfig.loadAds(String \"game_over\", null)"}));
}

TEST_F(DeviceClients, CallbacksAfterTheFacadeIsGoneAreDropped) {
    // Live proxies are counted for the whole process, so the test compares with the starting
    // figure instead of assuming zero.
    const size_t before = engine::JniProxy::liveCount();
    JavaClass cfg = JavaClass::find("b.a.AdConfig");
    int raised = 0;
    {
        InterstitialAdControl ads;
        ads.AdLoaded.add([&](InterstitialAdControl*, const AdListenerEventAgr&) { ++raised; });
        ads.setAdListener();
        ads.setAdListener();  // each call hands the service a new listener
        // The first listener is not released when the second is made; both live until the facade
        // goes, which the check after the block confirms.
        EXPECT_EQ(engine::JniProxy::liveCount(), before + 2);
        cfg.callStaticVoid("fireLoaded", {std::string("pause"), true});  // posted, not yet run
    }
    EXPECT_EQ(engine::JniProxy::liveCount(), before);
    // Runs the callback that was posted while the facade still existed. The next line then fires a
    // fresh one on this thread, and raised staying 0 covers both cases.
    engine::MainThread::drain();
    cfg.callStaticVoid("fireLoaded", {std::string("pause"), false});
    EXPECT_EQ(raised, 0);
}

}  // namespace
