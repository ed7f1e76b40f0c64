// The start-up splash over a service whose answers the test gives by hand: every road ends in
// the menu exactly once, the 7 s popup, the timed loader, the fire, the store check.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/WindowHost.h"
#include "scenes/StartupScene.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/ConstantSdk.h"
#include "services/sdk/SDKClientFactory.h"
#include "services/startup/FireLoading.h"
#include "services/startup/LoadingScenesControll.h"
#include "services/startup/PlayservicesChecker.h"
#include "services/startup/SplashScript.h"
#include "services/startup/splPageControl.h"

using namespace engine;

namespace {

// The service as the test drives it: it never answers by itself.
struct Service {
    // Set by the factory's maker when the client is made; finish() and the tests answer through
    // it.
    SDK::Common::ISDKListener* listener = nullptr;
    // One slot for each ad client in order of creation, so the size also tells how many were ever
    // made.
    std::vector<SDK::Common::IAdListener*> ads;  // null once its control is gone
    // Each recorded call as one line of text, such as "load start_app", in the order received; the
    // tests compare both text and order.
    std::vector<std::string> calls;
    // Left unset, getMoreApp() answers with no value at all, which is a different case from the
    // text "[]".
    std::optional<std::string> moreApps;
    bool initThrows = false;
};
// The hand-made clients reach the running test's service through this pointer, so it must be set
// for as long as one of them can be called or destroyed.
Service* g_service = nullptr;

// Records the calls the tests look at and ignores the rest. It gives no answer of its own, so a
// test decides when, and whether, the service has started.
class HandClient : public SDK::Common::SDKClient {
  public:
    void startSDK() override {}
    void initSDK(const std::string& f, const std::string&, const std::string&) override {
        // Recorded before the throw, so a failing start still leaves its call in the list.
        g_service->calls.push_back("init " + f);
        if (g_service->initThrows) throw std::runtime_error("no such class b.a.App");
    }
    void initializeAppX(const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&) override {}
    void initializeF() override { g_service->calls.push_back("initializeF"); }
    void onPause() override { g_service->calls.push_back("onPause"); }
    void onResume() override { g_service->calls.push_back("onResume"); }
    void logEvent(const std::string& a, const std::string& b) override {
        // An event with an empty second part ends in the equals sign, as in "event
        // Startgamenointernet=".
        g_service->calls.push_back("event " + a + "=" + b);
    }
    void exitApp() override {}
    void showTest(const std::string&) override {}
    void showExitAds() override {}
    void loadExitAds() override {}
    bool isExitAdLoaded() override { return false; }
    std::optional<std::string> getMoreApp() override { return g_service->moreApps; }
    std::string getRatingDialog() override { return ""; }
    void setDefaultAds(const std::string&, const std::string&, const std::string&, std::int32_t,
                       std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t) override {}
    void setDefaultAdsAllParam(const std::string& type, const std::string&, std::int32_t first,
                               std::int32_t next, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) override {
        // Only the type and the first two numbers are kept, which gives lines such as "defaults
        // admob 1 1".
        g_service->calls.push_back("defaults " + type + " " + std::to_string(first) + " " +
                                   std::to_string(next));
    }
};

// Notes the placement asked for and does nothing more; the loaded or failed answer comes from
// adLoaded() or adFailed() by way of the listener in the same slot.
class HandAdClient : public SDK::Common::IntertitialAdClient {
  public:
    explicit HandAdClient(size_t slot) : slot_(slot) {}
    // Empties the slot but keeps it, so the later slots keep their indices and a test cannot call
    // a listener whose client has gone.
    ~HandAdClient() override { g_service->ads[slot_] = nullptr; }
    void setAdListener() override {}
    void loadAds(const std::string& p) override { g_service->calls.push_back("load " + p); }
    void loadAds() override {}
    void loadAndShowAds(const std::string&) override {}
    void showAds(const std::string& p) override { g_service->calls.push_back("show " + p); }
    void showAds() override {}
    void showTest(const std::string&) override {}

  private:
    size_t slot_;
};

class StartupTest : public GameFixture {
  protected:
    Service service;
    // Raised each time the menu scene is built, so a second load shows even though the active
    // scene's name would stay the same.
    int menuLoads = 0;

    void SetUp() override {
        GameFixture::SetUp();
        g_service = &service;
        SDK::SDKClientFactory::Makers m;
        // Both makers capture the fixture, so TearDown has to take them out of the factory before
        // the fixture is gone.
        m.sdk = [this](SDK::Common::ISDKListener* l) {
            service.listener = l;
            return std::make_unique<HandClient>();
        };
        m.ad = [this](SDK::Common::IAdListener* l) {
            // The listener goes in first, so size() - 1 is its own index: the first client gets
            // slot 0.
            service.ads.push_back(l);
            return std::make_unique<HandAdClient>(service.ads.size() - 1);
        };
        SDK::SDKClientFactory::setMakers(std::move(m));
        // These two are static and outlive a test; without the resets a control or list from the
        // previous test would be found here.
        ConstantSdk::sdkControl.reset();
        ConstantSdk::listMoreApp.reset();
        SceneManager::registerScene(0, "Startup", scenes::buildStartup);
        SceneManager::registerScene(1, "MainMenu", [this](Scene& s) {
            ++menuLoads;
            s.createObject("MenuRoot");
        });
    }
    void TearDown() override {
        // An ad client destroyed during the clean-up still writes its slot through g_service, so
        // that pointer is cleared only after the world and the shared control have been dropped.
        clearWorld();
        ConstantSdk::sdkControl.reset();
        ConstantSdk::listMoreApp.reset();
        SDK::SDKClientFactory::resetMakers();
        g_service = nullptr;
        GameFixture::TearDown();
    }

    void start() {
        SceneManager::loadScene(0);
        // Two frames let the scene load and its objects run their first steps before a test looks
        // at them.
        frames(2);
    }
    static bool inMenu() { return SceneManager::activeScene()->name() == "MainMenu"; }
    static bool popupShown() {
        // False both when the popup is hidden and when its scene has gone, so a false result alone
        // does not tell whether the splash is still up.
        GameObject* p = SceneManager::find("popupNetwork");
        return p && p->activeInHierarchy();
    }
    static splPageControl* control() { return SceneManager::findObjectOfType<splPageControl>(); }
    void finish() { service.listener->onFinish(1, "ready"); }
    // The service answers the start-up interstitial's load, if its control is still there
    // (a device client's listener goes with its control).
    void adLoaded() {
        // back() needs at least one ad client, so a test calls finish() first. A null slot makes
        // this do nothing.
        if (auto* l = service.ads.back()) l->onLoaded("start_app");
    }
    void adFailed() {
        if (auto* l = service.ads.back()) l->onError("start_app", "no fill");
    }
    static bool pressStart() {
        // Works only while the splash scene holds the button. The callers assert on the result of
        // click(), so a press that was not taken fails the test there.
        auto* b = SceneManager::find("btnStartGame")->getComponent<Button>();
        return b->click();
    }
};

TEST_F(StartupTest, StartingCallsTheServiceInOrderAndSchedulesTheRemindersOnTheFirstFrame) {
    start();
    ASSERT_NE(ConstantSdk::sdkControl, nullptr);
    // Guards the three indexed reads below.
    ASSERT_GE(service.calls.size(), 3u);
    EXPECT_EQ(service.calls[0], "initializeF");
    EXPECT_EQ(service.calls[1], "defaults admob 1 1");
    // rfind with position 0 is a prefix test. The space keeps "initializeF" from matching, and the
    // first argument of the call is left open.
    EXPECT_EQ(service.calls[2].rfind("init ", 0), 0u);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(video->initialized);
    EXPECT_FALSE(video->testMode);
    EXPECT_NE(store().getString("notification_data", ""), "");
    EXPECT_TRUE(device->busyIndicator());
    EXPECT_EQ(device->busyIndicatorStyle(), 0);
}

TEST_F(StartupTest, NoAnswerFor7SecondsShowsThePopupWhoseStartButtonOpensTheMenuOnce) {
    start();
    // 6.9 s stays just short of the 7 s limit and the 0.2 s further down crosses it, so the two
    // checks pin the moment from both sides.
    seconds(6.9);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(device->busyIndicator());
    seconds(0.2);
    EXPECT_TRUE(popupShown());
    EXPECT_FALSE(device->busyIndicator()) << "the spinner gives way to the question";
    ASSERT_TRUE(pressStart());
    frames(1);
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(menuLoads, 1);
    int events = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& c : service.calls) events += c == "event Startgamenointernet=";
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(device->busyIndicator());
}

TEST_F(StartupTest, AnAnswerInTimeReadsTheGamesAndTheLoadedInterstitialShowsOverTheMenu) {
    // The second game is an empty object: it must still take its place in the list, with empty
    // members.
    service.moreApps = R"([{"icon":"i","name":"A","id":"1","package_name":"p","url":"u"},{}])";
    start();
    seconds(2);
    // Answers at 2 s, well inside the first wait. The ad's own 7 s begin here, so the 6.9 s below
    // end before either popup is due.
    finish();
    EXPECT_EQ(service.calls.back(), "load start_app");
    ASSERT_TRUE(ConstantSdk::listMoreApp.has_value());
    ASSERT_EQ(ConstantSdk::listMoreApp->size(), 2u);
    EXPECT_EQ((*ConstantSdk::listMoreApp)[0].url, "u");
    EXPECT_EQ((*ConstantSdk::listMoreApp)[1].name, "");
    seconds(6.9);  // 8.9 s from the start: the first routine was stopped by the answer
    EXPECT_FALSE(popupShown());
    adLoaded();
    EXPECT_EQ(service.calls.back(), "show start_app");
    adLoaded();  // a second answer in the same frame: no second show
    EXPECT_EQ(service.calls.back(), "show start_app");
    // With the load directly before the last call, the show can have been recorded only once.
    EXPECT_EQ(service.calls[service.calls.size() - 2], "load start_app");
    frames(1);
    EXPECT_TRUE(inMenu());
    // An answer that comes when the menu is already open must not load it again.
    adLoaded();
    frames(1);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(StartupTest, OnlyTheStartAdsAnswersCountAndASecondFinishLoadsNoSecondAd) {
    start();
    finish();
    // Goes through the calls anew each time it is used, so it counts what has been recorded up to
    // that moment.
    auto count = [&](const std::string& call) {
        int n = 0;
        for (auto& c : service.calls) n += c == call;
        return n;
    };
    ASSERT_EQ(count("load start_app"), 1);
    ASSERT_EQ(service.ads.size(), 1u);
    // The service says once more that it has started: still one ad, loaded once.
    service.listener->onFinish(1, "again");
    frames(1);
    EXPECT_EQ(count("load start_app"), 1);
    EXPECT_EQ(service.ads.size(), 1u);
    // Answers for other placements: nothing shown, no menu, still waiting for the start ad.
    const size_t calls = service.calls.size();
    // Both kinds of answer are tried for each foreign placement, the empty name included, because
    // either one would open the menu if the name were not compared.
    for (const char* other : {"pause_ad", "game_over", ""}) {
        SCOPED_TRACE(other);
        service.ads.back()->onLoaded(other);
        service.ads.back()->onError(other, "no fill");
        frames(1);
        EXPECT_FALSE(inMenu());
        EXPECT_EQ(menuLoads, 0);
    }
    // No call was added, so no foreign answer led to a show or another load.
    EXPECT_EQ(service.calls.size(), calls) << service.calls.back();
    // The start ad's own answer: shown once, over the menu.
    adLoaded();
    frames(1);
    EXPECT_EQ(count("show start_app"), 1);
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(StartupTest, AnAdThatKeepsThePlayerWaitingGetsThePopupToo) {
    start();
    finish();
    // The wait starts afresh at finish(): the popup is still hidden 6.9 s after the answer and up
    // at 7.1 s.
    seconds(6.9);
    EXPECT_FALSE(popupShown());
    seconds(0.2);
    EXPECT_TRUE(popupShown());
    // A failed ad opens the menu just as a loaded one does, even with the popup already showing
    // and its button not pressed.
    adFailed();
    frames(1);
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(StartupTest, AnAnswerAfterThePopupKeepsItUpUntilTheAdHasAnswered) {
    start();
    seconds(7.1);
    ASSERT_TRUE(popupShown());
    finish();
    EXPECT_TRUE(popupShown());
    seconds(7.1);  // the ad's own 7 s: the popup fires again and adds the handler once more
    // Counts how often the popup was raised, not whether it is visible: once for the silent
    // service and once for the silent ad.
    EXPECT_EQ(control()->popupShows(), 2);
    ASSERT_TRUE(pressStart());
    frames(1);
    EXPECT_TRUE(inMenu());
    int events = 0;
    for (auto& c : service.calls) events += c == "event Startgamenointernet=";
    EXPECT_EQ(events, 1) << "two handlers, one start";
    adLoaded();  // the scene is gone: no show, no second load
    service.listener->onFinish(1, "again");
    frames(2);
    EXPECT_EQ(menuLoads, 1);
    // The last call is still the event from the button, so the late answers caused neither a show
    // nor a load.
    EXPECT_EQ(service.calls.back(), "event Startgamenointernet=");
}

TEST_F(StartupTest, NullMoreAppsKeepsTheOldListAndAnEmptyArrayGivesAnEmptyList) {
    // One blank game stands for an older list; the service gives no value, so the list must come
    // through with its single entry.
    ConstantSdk::listMoreApp = std::vector<MoreAppObject>{MoreAppObject{}};
    start();
    finish();
    ASSERT_TRUE(ConstantSdk::listMoreApp.has_value());
    EXPECT_EQ(ConstantSdk::listMoreApp->size(), 1u);

    clearWorld();
    // A second round inside the same test. SetUp resets the list, so the empty one found below can
    // only come from "[]".
    SetUp();
    service.moreApps = "[]";
    start();
    finish();
    ASSERT_TRUE(ConstantSdk::listMoreApp.has_value());
    EXPECT_TRUE(ConstantSdk::listMoreApp->empty());
}

TEST_F(StartupTest, AFailingServiceStartIsLoggedAndTheMenuOpensAtOnce) {
    LogCapture log;
    service.initThrows = true;
    start();
    frames(1);
    EXPECT_TRUE(log.contains("Crash : no such class b.a.App"));
    EXPECT_TRUE(inMenu());
    // Runs past the 7 s limit to show that no timer left over from the failed start loads the menu
    // again.
    seconds(8);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(StartupTest, WithoutANativeServiceTheMenuOpensRightAfterTheSplashWithoutThePopup) {
    // Undoes the makers SetUp installed, so the factory has no hand-made client to give.
    SDK::SDKClientFactory::resetMakers();
    start();
    // The splash is up for its first frames (it is the first picture, the menu builds behind
    // it), and the menu follows at once: nothing will ever answer, so there is nothing to wait
    // for.
    seconds(0.04);
    EXPECT_FALSE(inMenu());
    // The short wait above comes on top of this one, so the timer has run out by the check.
    seconds(splPageControl::kNoServiceSeconds);
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(menuLoads, 1);
    seconds(8);
    EXPECT_EQ(menuLoads, 1);
}

// In a window nothing waits for a timer: the menu is asked for right after the splash has been
// shown, and loads before the next frame draws.
TEST_F(StartupTest, InAWindowTheMenuOpensRightAfterTheSplashsFirstPictureOnce) {
    SDK::SDKClientFactory::resetMakers();
    // The last argument 0 keeps a video driver already chosen in the environment; the offscreen
    // one is only a default for machines without a display.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    if (!WindowHost::open(o)) GTEST_SKIP() << "no GL 3.3 / GLES 3.0 window here";
    std::string shown;
    // Notes which scene is active when the first picture has been shown. The callback writes to a
    // local string, so it has to run before this test returns.
    WindowHost::afterNextPicture([&] { shown = SceneManager::activeScene()->name(); });
    SceneManager::loadScene(0);
    // Frames far shorter than the timer: only the shown picture can have opened the menu.
    for (int i = 0; i < 5 && shown.empty(); ++i) EngineLoop::frame(0.001);
    // At most five frames of 1 ms have passed. An empty string here would mean that no picture was
    // shown in them.
    EXPECT_EQ(shown, "Startup") << "the splash is the first picture";
    EXPECT_TRUE(inMenu());
    EXPECT_EQ(menuLoads, 1);
    seconds(1);
    EXPECT_EQ(menuLoads, 1) << "the timer that stands in without a window opens nothing more";
    // The scenes are dropped while the window is still open, so nothing of theirs outlives it.
    clearWorld();
    WindowHost::close();
}

TEST_F(StartupTest, PauseResumeAndQuitReachTheService) {
    start();
    // Drops the calls made while starting, so the whole list can be compared below. Quitting
    // reaches the service as one more onPause.
    service.calls.clear();
    control()->onApplicationPause(true);
    control()->onApplicationPause(false);
    control()->onApplicationQuit();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"onPause", "onResume", "onPause"}));
}

TEST_F(StartupTest, TheStoreCheckSwitchesTheAdPlacementsOnlyWithTheStoreApp) {
    for (bool store : {true, false}) {
        clearWorld();
        device->setStoreAppInstalled(store);
        // Replaces the startup scene from SetUp with a bare one holding just the ad placements and
        // the store check.
        SceneManager::registerScene(0, "Startup", [](Scene& s) {
            GameObject* ads = s.createObject("AdsManager");
            ads->addComponent<AdsManager>();
            scenes::checkStoreFor(s, ads);
        });
        SceneManager::loadScene(0);
        frames(2);
        // With the store app the placements come up and register their instance; without it there
        // must be none, while the checker itself exists in both cases.
        EXPECT_EQ(AdsManager::Instance() != nullptr, store) << "store app " << store;
        auto* checker = SceneManager::findObjectOfType<PlayservicesChecker>();
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->serviceavlbl, store);
    }
    device->setStoreAppInstalled(false);
    // The package lookup follows the list of installed apps: the store's package is found although
    // the store flag was just set to false.
    device->setInstalledApps({"com.android.vending"});
    EXPECT_TRUE(PlayservicesChecker::IsAppInstalled("com.android.vending"));
    EXPECT_FALSE(PlayservicesChecker::IsAppInstalled("com.example.other"));
}

class LoaderTest : public GameFixture {
  protected:
    int loads = 0;
    // Filled in by the builder of scene 0 and valid only while that object lives.
    LoadingScenesControll* loader = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        SceneManager::registerScene(3, "Next", [this](Scene& s) {
            ++loads;
            s.createObject("NextRoot");
        });
        SceneManager::registerScene(0, "Here", [this](Scene& s) {
            GameObject* g = s.createObject("Loading");
            // Switched off before the component is added, so the countdown waits until a test has
            // set NextScenes and switches the object on.
            g->setActive(false);
            loader = g->addComponent<LoadingScenesControll>();
        });
        SceneManager::loadScene(0);
        frames(1);
    }
};

TEST_F(LoaderTest, CountsRealTimeWhileTheGameIsFrozenAndLoadsOnceAfterFiveSeconds) {
    // With the time scale at 0 scaled time stands still, so the loader can reach its end only by
    // counting real time.
    Time::setTimeScale(0);
    // Set persistent so the loader outlives its own load and shows it does not load again.
    SceneManager::dontDestroyOnLoad(&loader->gameObject());
    loader->NextScenes = "Next";
    loader->gameObject().setActive(true);
    EXPECT_FLOAT_EQ(loader->countTime, 5.0f);
    seconds(4.9);
    EXPECT_EQ(loads, 0);
    seconds(0.2);
    EXPECT_EQ(loads, 1);
    // After loading, the counter stands above 140, so the 100 s that follow cannot bring it down
    // to zero for a second load.
    EXPECT_GT(loader->countTime, 140.0f);
    seconds(100);
    EXPECT_EQ(loads, 1);
    // Switched off and on again, it counts 5 s afresh.
    loader->gameObject().setActive(false);
    loader->gameObject().setActive(true);
    EXPECT_FLOAT_EQ(loader->countTime, 5.0f);
    // Called directly, Next() loads without waiting for the 5 s to run out.
    loader->Next();
    frames(1);
    EXPECT_EQ(loads, 2);
}

// Four steps of 0.25 add up to exactly 1 and give 0, and a fifth gives 0.25. Steps of 0.3 go from
// 0.9 to 1.2 without meeting 1, so the offset stays at 1.2.
TEST(FireLoadingTest, TheOffsetWrapsOnlyWhenTheSumIsExactlyOne) {
    struct Case {
        float speed;
        int frames;
        float offset;
    } cases[] = {{0.25f, 4, 0.0f}, {0.25f, 5, 0.25f}, {0.3f, 4, 1.2f}, {0.0f, 3, 0.0f}};
    for (const Case& c : cases) {
        // Built without a game object and stepped by hand, so the number of updates is exact.
        FireLoading fire;
        fire.speed = c.speed;
        for (int i = 0; i < c.frames; ++i) fire.update();
        EXPECT_FLOAT_EQ(fire.offset, c.offset) << c.speed << " x " << c.frames;
    }
}

TEST_F(LoaderTest, TheFireScrollsItsImage) {
    GameObject* g = GameObject::create("Fire");
    auto* img = g->addComponent<Image>();
    auto* fire = g->addComponent<FireLoading>();
    fire->speed = 0.1f;
    frames(3);
    // Three frames of 0.1 each; the tolerance takes up the rounding of the float sums.
    EXPECT_NEAR(img->uvOffsetX, 0.3f, 1e-5);
}

TEST_F(LoaderTest, TheMinimalSplashShowsTheSpinnerAndOpensTheMenuASecondLater) {
    int menus = 0;
    SceneManager::registerScene(1, "Menu", [&](Scene& s) {
        ++menus;
        s.createObject("M");
    });
    SceneManager::registerScene(
        5, "Splash", [](Scene& s) { s.createObject("Splash")->addComponent<SplashScript>(); });
    SceneManager::loadScene(5);
    frames(2);
    EXPECT_TRUE(device->busyIndicator());
    EXPECT_EQ(device->busyIndicatorStyle(), 0);
    // Together with the two frames above this is still under one second; the next 0.5 s go past
    // it.
    seconds(0.9);
    EXPECT_EQ(menus, 0);
    seconds(0.5);
    EXPECT_EQ(menus, 1);
}

}  // namespace
