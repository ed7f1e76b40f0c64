/*
 * Carries the splash from the first service call to the main menu as a chain of callbacks, each
 * guarded by a 7 s wait. awake() starts the first wait and the service; HandleOnFinish() ends that
 * wait, requests the start-up interstitial and starts the second. The ad's result, the popup's
 * button, a failed start and a build without a service all end in LoadMenu(). leaving_ is the
 * latch they share: LoadMenu() sets it once, and the handlers that could still arrive test it
 * first.
 */
#include "services/startup/splPageControl.h"

#include <exception>

#include "platform/ads/VideoAdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/Widgets.h"
#include "services/notifications/MyNotification.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/ConstantSdk.h"
#include "services/sdk/MoreAppObject.h"
#include "services/sdk/SDKClientFactory.h"

namespace {
constexpr int kMenuIndex = 1;
constexpr const char* kCategory = "startup";
}  // namespace

splPageControl::splPageControl() {
    operation("TaskOnClickPopUp", [this] { TaskOnClickPopUp(); });
    operation("InitPush", [this] { InitPush(); });
    field("GameTitle", &GameTitle);
    field("leaving", &leaving_);
    field("popupShows", &popupShows_);
}

splPageControl::~splPageControl() = default;

// Runs under two routine names, once for the service and once for the ad; stopping the routine
// during the wait keeps the popup away. If the service answers after 7 s and the ad then also
// takes too long, the body runs twice: popupShows_ is 2 and the button carries two handlers, of
// which leaving_ lets one act.
engine::Routine splPageControl::CheckNetWorkError() {
    co_await engine::wait(kNetworkWaitSeconds);
    ++popupShows_;
    if (popupNetwork) popupNetwork->setActive(true);
    if (btnStartGame)
        if (auto* b = btnStartGame->getComponent<engine::Button>())
            b->addListener([self = engine::Ref<splPageControl>(this)] {
                if (self) self->TaskOnClickPopUp();
            });
}

void splPageControl::awake() {
    if (popupNetwork) popupNetwork->setActive(false);
    startRoutine("CheckNetWorkError1", CheckNetWorkError());

    // The facade belongs to ConstantSdk, not to this component, so it outlives the scene and a
    // later start-up finds and reuses it.
    if (!ConstantSdk::sdkControl)
        ConstantSdk::sdkControl = std::make_unique<SDK::Api::SDKControl>();
    SDK::Api::SDKControl& sdk = *ConstantSdk::sdkControl;
    const BuildSettings& settings = BuildSettings::get();
    try {
        sdk.initializeFacbookAds();
        sdk.setDefaultAdsAllParam("admob", settings.interstitialAdUnitId, 1, 1, 0, 0, 0, 0);
        sdk.initSDK(settings.flurryId, settings.firebaseAppId, settings.firebaseKey);
        // The id is kept because the facade outlives this component; onDestroy() needs it to take
        // the handler off again.
        finishId_ = sdk.onFinish.add(
            [self = engine::Ref<splPageControl>(this)](
                SDK::Api::SDKControl* s, const SDK::Api::SDKInitListenerEventArgs& a) {
                if (self) self->HandleOnFinish(s, a);
            });
    } catch (const std::exception& e) {
        engine::logError(kCategory, "Crash : {}", e.what());
        stopRoutine("CheckNetWorkError1");
        LoadMenu();
        return;
    }
    if (!SDK::SDKClientFactory::HasNativeService()) {
        // Nothing in this build will ever answer: holding the player for 7 s behind a popup
        // that blames the network would only be in the way.
        engine::logInfo(kCategory, "no native service in this build; the menu opens without it");
        stopRoutine("CheckNetWorkError1");
        // Two triggers are set and the first to fire wins: LoadMenu() cancels this timer, and its
        // latch turns the other call into a no-op. The timer covers the case where no picture is
        // shown.
        invoke("NoService", static_cast<float>(kNoServiceSeconds), [this] { LoadMenu(); });
        // In a window the menu is asked for as soon as the splash has been shown: it is built
        // behind the splash, and no frame is spent drawing the splash again.
        engine::WindowHost::afterNextPicture([self = engine::Ref<splPageControl>(this)] {
            if (self) self->LoadMenu();
        });
    }
}

void splPageControl::start() {
    engine::VideoAdService::current().initialize(BuildSettings::get().videoAdGameId, false);
    InitPush();
}

void splPageControl::onDestroy() {
    // An id of -1 means nothing was subscribed, as after a start that threw before the handler was
    // added.
    if (finishId_ >= 0 && ConstantSdk::sdkControl)
        ConstantSdk::sdkControl->onFinish.remove(finishId_);
    finishId_ = -1;
}

void splPageControl::InitPush() {
    try {
        MyNotification::ScheduleReminders(GameTitle);
    } catch (const std::exception& e) {
        // The reminders are a courtesy: a missing plug-in must not keep the player out.
        engine::logError(kCategory, "could not schedule the reminders: {}", e.what());
    }
}

void splPageControl::HandleOnFinish(SDK::Api::SDKControl*,
                                    const SDK::Api::SDKInitListenerEventArgs& a) {
    if (leaving_) return;
    // The ad control doubles as the mark that the service has already answered.
    if (interAdControl) {
        // The start-up interstitial is already on its way; a second answer would ask again.
        engine::logInfo(kCategory, "the service reported its start once more; ignored");
        return;
    }
    // Ends the wait for the service only. A popup that is already up stays up, and its button
    // still opens the menu.
    stopRoutine("CheckNetWorkError1");
    engine::logInfo(kCategory, "Finish init sdk {}  {}", a.paramInt, a.paramString);

    interAdControl = std::make_unique<SDK::Api::InterstitialAdControl>();
    engine::Ref<splPageControl> self(this);
    // Listener and handlers are in place before loadAds(), since the answer may come from inside
    // that call and would otherwise find nobody.
    interAdControl->setAdListener();
    interAdControl->AdLoaded.add(
        [self](SDK::Api::InterstitialAdControl* s, const SDK::Api::AdListenerEventAgr& e) {
            if (self) self->onAdLoaded(s, e);
        });
    interAdControl->AdError.add(
        [self](SDK::Api::InterstitialAdControl* s, const SDK::Api::AdListenerEventAgr& e) {
            if (self) self->onAdError(s, e);
        });
    interAdControl->loadAds(kStartPlacement);
    // By then LoadMenu() has already stopped the routines; going on would start a new wait that
    // nothing stops, and its popup could appear over a scene being left.
    if (leaving_) return;  // the service may answer inside loadAds
    startRoutine("CheckNetWorkError2", CheckNetWorkError());

    std::optional<std::string> data = ConstantSdk::sdkControl->getMoreApp();
    engine::logInfo(kCategory, "dataMoreApp{}", data ? *data : std::string("null"));
    if (!data) return;
    ConstantSdk::listMoreApp = MoreAppObject::parseList(*data);
}

void splPageControl::onAdLoaded(SDK::Api::InterstitialAdControl*,
                                const SDK::Api::AdListenerEventAgr& a) {
    if (leaving_ || a.param != kStartPlacement) return;
    stopRoutine("CheckNetWorkError2");
    // Shown before LoadMenu(), because this component owns the ad control and leaving the scene
    // takes both away. Events for other placements were turned back above and leave the wait
    // running.
    interAdControl->showAds(kStartPlacement);
    LoadMenu();
}

void splPageControl::onAdError(SDK::Api::InterstitialAdControl*,
                               const SDK::Api::AdListenerEventAgr& a) {
    if (leaving_ || a.param != kStartPlacement) return;
    engine::logInfo(kCategory, "start-up interstitial failed: {}", a.error);
    stopRoutine("CheckNetWorkError2");
    LoadMenu();
}

void splPageControl::TaskOnClickPopUp() {
    // Each popup adds this handler once more; only the first press of a start counts.
    if (leaving_) return;
    if (ConstantSdk::sdkControl)
        ConstantSdk::sdkControl->LogEventFirebase("Startgamenointernet", "");
    LoadMenu();
}

void splPageControl::LoadMenu() {
    if (leaving_) return;
    // Set before loadScene(), so any call that arrives while the scene is being opened returns at
    // once.
    leaving_ = true;
    stopRoutine("CheckNetWorkError1");
    stopRoutine("CheckNetWorkError2");
    cancelInvoke("NoService");
    if (!engine::SceneManager::loadScene(kMenuIndex))
        engine::logError(kCategory, "no scene at build index {} to open", kMenuIndex);
}

void splPageControl::onApplicationPause(bool paused) {
    if (!ConstantSdk::sdkControl) return;
    if (paused) {
        engine::logInfo(kCategory, "ONPaused");
        ConstantSdk::sdkControl->OnPause();
    } else {
        engine::logInfo(kCategory, "OnResume");
        ConstantSdk::sdkControl->OnResume();
    }
}

void splPageControl::onApplicationQuit() {
    // Quitting is reported to the service as a pause, with no resume to follow.
    if (ConstantSdk::sdkControl) ConstantSdk::sdkControl->OnPause();
}
