/*
 * Plays the native service inside the program: three client classes take the SDK calls and answer
 * their listeners on a timer, following one script held in settings(). install() writes that
 * script, drops the current facade and gives SDKClientFactory makers that build these clients. A
 * call reads the script at the moment it is made, chooses its answer and passes it to after(),
 * which delivers it later through the main thread. Each client shares an alive flag with its
 * waiting answers, so one that falls due after the client is destroyed is dropped.
 */
#include "services/startup/ScriptedService.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "services/sdk/ConstantSdk.h"
#include "services/sdk/SDKClientFactory.h"

namespace {

constexpr const char* kCategory = "sdk";

struct Settings {
    ScriptedService::Mode mode = ScriptedService::Mode::Silent;
    double after = 0.5;
    std::optional<std::string> moreApps;
};
Settings& settings() {
    static Settings s;
    return s;
}

// Runs `fn` on the main thread once `seconds` of real time have passed.
void after(double seconds, std::function<void()> fn) {
    // The wait is a poll on the unscaled clock, so it also ends while the game stands at time
    // scale 0. With the clock at 10.0 and a wait of 0.5, due is 10.5: a run at 10.2 posts itself
    // again, a run at 10.5 calls fn.
    double due = engine::Time::unscaledTime() + seconds;
    // Made empty first, because the lambda assigned next needs a pointer to the object that will
    // hold it. That pointer is weak: a strong one would make the function own itself and never be
    // freed. The posted lambdas keep it alive between polls.
    auto shared = std::make_shared<std::function<void()>>();
    *shared = [due, fn = std::move(fn), weak = std::weak_ptr(shared)]() {
        if (engine::Time::unscaledTime() + 1e-9 >= due) {
            fn();
            return;
        }
        if (auto self = weak.lock()) engine::MainThread::post([self] { (*self)(); });
    };
    engine::MainThread::post([shared] { (*shared)(); });
}

class ScriptedClient : public SDK::Common::SDKClient {
  public:
    explicit ScriptedClient(SDK::Common::ISDKListener* l) : listener_(l) {}
    // Waiting answers hold their own reference to the flag and can still read it once this object
    // is gone. The listener is not owned; it must stay valid as long as the client lives.
    ~ScriptedClient() override { *alive_ = false; }

    void startSDK() override { engine::logInfo(kCategory, "Scripted start SDK"); }
    void initSDK(const std::string&, const std::string&, const std::string&) override {
        engine::logInfo(kCategory, "Scripted init SDK");
        const Settings& s = settings();
        // Crash throws before anything is scheduled, so the caller gets the exception and no
        // answer follows. Answer and NoAd both go on to report a start.
        if (s.mode == ScriptedService::Mode::Crash)
            throw std::runtime_error("scripted service: init failed");
        if (s.mode == ScriptedService::Mode::Silent) return;
        after(s.after, [l = listener_, alive = alive_] {
            if (*alive) l->onFinish(1, "scripted");
        });
    }
    void initializeAppX(const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&) override {}
    void initializeF() override {}
    void onPause() override {}
    void onResume() override {}
    void logEvent(const std::string& s1, const std::string& s2) override {
        engine::logInfo(kCategory, "Scripted Log Event Firebase : {}  {}", s1, s2);
    }
    void exitApp() override { engine::logInfo(kCategory, "Scripted exit App"); }
    void showTest(const std::string& str) override {
        engine::logInfo(kCategory, "Scripted show Test :  {}", str);
    }
    void showExitAds() override { engine::logInfo(kCategory, "Scripted Show exit ads"); }
    void loadExitAds() override {}
    bool isExitAdLoaded() override { return settings().mode == ScriptedService::Mode::Answer; }
    std::optional<std::string> getMoreApp() override { return settings().moreApps; }
    std::string getRatingDialog() override { return ""; }
    void setDefaultAds(const std::string&, const std::string&, const std::string&, std::int32_t,
                       std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t) override {}
    void setDefaultAdsAllParam(const std::string&, const std::string&, std::int32_t, std::int32_t,
                               std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

  private:
    SDK::Common::ISDKListener* listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ScriptedAdClient : public SDK::Common::IntertitialAdClient {
  public:
    explicit ScriptedAdClient(SDK::Common::IAdListener* l) : listener_(l) {}
    ~ScriptedAdClient() override { *alive_ = false; }

    void setAdListener() override {}
    void loadAds(const std::string& param) override {
        const Settings& s = settings();
        if (s.mode == ScriptedService::Mode::Silent) return;
        // Decided now and captured, so a later install() does not change an answer already on its
        // way. NoAd gives false here, and so does Crash.
        bool loads = s.mode == ScriptedService::Mode::Answer;
        // The placement is captured by value because the answer outlives this call; it is handed
        // back so the listener can tell which request was answered.
        after(s.after, [l = listener_, alive = alive_, param, loads] {
            if (!*alive) return;
            if (loads)
                l->onLoaded(param);
            else
                l->onError(param, "scripted: no fill");
        });
    }
    void loadAds() override {}
    void loadAndShowAds(const std::string&) override {}
    void showAds(const std::string& param) override {
        engine::logInfo(kCategory, "Scripted show ad {}", param);
    }
    void showAds() override {}
    void showTest(const std::string&) override {}

  private:
    SDK::Common::IAdListener* listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ScriptedRewardedClient : public SDK::Common::RewardedAdClient {
  public:
    explicit ScriptedRewardedClient(SDK::Common::RAdListener* l) : listener_(l) {}
    ~ScriptedRewardedClient() override { *alive_ = false; }

    void setRewardedVideoListener() override {}
    std::string getRewardedAdsInfo() override { return ""; }
    // Load and show run on separate timers of the same length; the show does not wait for the
    // load's answer. In NoAd mode only the load failure is reported.
    void loadAndShowRewarded(const std::string& id) override {
        loadRewarded(id);
        showRewarded();
    }
    void showRewarded() override {
        if (settings().mode != ScriptedService::Mode::Answer) return;
        after(settings().after, [l = listener_, alive = alive_] {
            if (*alive) l->onRewarded();
        });
    }
    void loadRewarded(const std::string&) override {
        const Settings& s = settings();
        if (s.mode == ScriptedService::Mode::Silent) return;
        bool loads = s.mode == ScriptedService::Mode::Answer;
        after(s.after, [l = listener_, alive = alive_, loads] {
            if (!*alive) return;
            if (loads)
                l->onRewardedVideoAdLoaded();
            else
                l->onRewardedVideoAdFailedToLoad("scripted: no fill");
        });
    }

  private:
    SDK::Common::RAdListener* listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

void ScriptedService::install(Mode mode, double answerAfterSeconds,
                              std::optional<std::string> moreApps) {
    settings() = Settings{mode, answerAfterSeconds, std::move(moreApps)};
    // The next start-up builds its facade over the stand-in.
    ConstantSdk::sdkControl.reset();
    SDK::SDKClientFactory::Makers m;
    m.sdk = [](SDK::Common::ISDKListener* l) { return std::make_unique<ScriptedClient>(l); };
    m.ad = [](SDK::Common::IAdListener* l) { return std::make_unique<ScriptedAdClient>(l); };
    m.rewarded = [](SDK::Common::RAdListener* l) {
        return std::make_unique<ScriptedRewardedClient>(l);
    };
    // Counts as a native service, so the splash waits for an answer instead of opening the menu by
    // itself, and Silent can be played up to the network popup.
    m.native = true;
    SDK::SDKClientFactory::setMakers(std::move(m));
}
