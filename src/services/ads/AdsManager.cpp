/*
 * Shows interstitials and rewarded videos and runs a stored callback when a video is finished. The
 * three ShowAds methods start the Interstitial() routine, which shows a placement and requests it
 * again after a wait. ShowRewardedAd() keeps the callback in reward, and HandleShowResult()
 * consumes it when the video service reports back. awake() creates the interstitial control, so it
 * has to run before the routine can show anything.
 */
#include "services/ads/AdsManager.h"

#include "platform/device/Device.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/api/InterstitialAdControl.h"

namespace {
engine::Ref<AdsManager>& cached() {
    static engine::Ref<AdsManager> r;
    return r;
}
}  // namespace

AdsManager::AdsManager() {
    operation("ShowAdsGameOver", [this] { ShowAdsGameOver(); });
    operation("ShowAdsPause", [this] { ShowAdsPause(); });
    operation("ShowAdsGamePlay", [this] { ShowAdsGamePlay(); });
    operation("ShowMessage", [this](const std::string& m) { ShowMessage(m); });
    field("hasReward", [this] { return engine::Value(static_cast<bool>(reward)); });
    field("internet", [this] { return engine::Value(GetInternet()); });
}

// Defined here, where InterstitialAdControl is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
AdsManager::~AdsManager() = default;

AdsManager* AdsManager::Instance() {
    if (!cached()) cached() = engine::SceneManager::findObjectOfType<AdsManager>();
    return cached().get();
}

void AdsManager::awake() {
    if (woken_) return;
    woken_ = true;
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
    engine::Application::setTargetFrameRate(50);
    for (const char* placement : {"game_over", "pause", "gameplay"}) {
        fulladsGameOver = std::make_unique<SDK::Api::InterstitialAdControl>();
        fulladsGameOver->setAdListener();
        fulladsGameOver->loadAds(placement);
    }
}

void AdsManager::start() {
    engine::VideoAdService::current().initialize(BuildSettings::get().videoAdGameId, false);
}

// The placement is taken by value because the routine outlives the call that starts it and uses
// the string again after the wait.
engine::Routine AdsManager::Interstitial(std::string placement) {
    if (fulladsGameOver) fulladsGameOver->showAds(placement);
    co_await engine::waitRealtime(2.0);
    if (fulladsGameOver) fulladsGameOver->loadAds(placement);
}

void AdsManager::ShowAdsGameOver() {
    engine::logInfo("ads", "show ads lose");
    startRoutine("GameOver", Interstitial("game_over"));
}

void AdsManager::ShowAdsPause() {
    engine::logInfo("ads", "show ads fause");
    startRoutine("Pause", Interstitial("pause"));
}

void AdsManager::ShowAdsGamePlay() {
    engine::logInfo("ads", "show ads gameplay");
    startRoutine("GamePlay", Interstitial("gameplay"));
}

void AdsManager::ShowRewardedAd(std::function<void()> rewarded) {
    // Stored before the readiness check, so a reward whose video was not ready stays for a later
    // finished one.
    if (rewarded) reward = std::move(rewarded);
    auto& service = engine::VideoAdService::current();
    if (!service.isReady(kRewardedPlacement)) {
        ShowMessage("No internet connection");
        return;
    }
    engine::Ref<AdsManager> self(this);
    service.show(kRewardedPlacement, [self](engine::ShowResult r) {
        if (self) self->HandleShowResult(r);
    });
}

void AdsManager::HandleShowResult(engine::ShowResult result) {
    if (result != engine::ShowResult::Finished) return;
    if (!reward) return;
    // Moved out and cleared before the call, so one reward runs once and the callback can store a
    // new one without it being wiped.
    auto fn = std::move(reward);
    reward = nullptr;
    fn();
}

void AdsManager::ShowMessage(const std::string& msg) {
    engine::Device::current().showToast(msg);
}

bool AdsManager::GetInternet() const {
    return engine::Device::current().internetReachable();
}
