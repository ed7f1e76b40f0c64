/*
 * Runs a demo play screen through its win, lose, second-chance and pause panels. WinCall(),
 * LoseCall() and the back key's pause set the time scale to 0; Resume() and a finished rewarded
 * video in hs() set it back to 1. countHS remembers whether the second chance was already offered.
 * Home() and Replay() hide the banner and leave through go(), which uses the loading object when
 * there is one and otherwise loads the scene directly.
 */
#include "services/demo/GameManagerDemo.h"

#include <SDL_scancode.h>

#include "platform/ads/VideoAdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "services/demo/DemoSdk.h"
#include "services/startup/LoadingScenesControll.h"

namespace {
bool showing(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeInHierarchy();
}
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
}  // namespace

GameManagerDemo* GameManagerDemo::Instance() {
    return engine::Instance<GameManagerDemo>::get();
}

GameManagerDemo::GameManagerDemo() {
    operation("WinCall", [this] { WinCall(); });
    operation("LoseCall", [this] { LoseCall(); });
    operation("hs", [this] { hs(); });
    operation("Resume", [this] { Resume(); });
    operation("Home", [this] { Home(); });
    operation("Next", [this] { Next(); });
    operation("Replay", [this] { Replay(); });
    field("countHS", &countHS);
}

void GameManagerDemo::awake() {
    engine::Instance<GameManagerDemo>::offer(this);
}

void GameManagerDemo::start() {
    // go() sets the time scale to 0 when it hands over to the loading object, so the screen sets
    // its own scale on entry, as after Replay().
    engine::Time::setTimeScale(1);
    DemoSdk::facade();
    bannerAd = std::make_unique<SDK::Api::BannerAdControl>();
    interAdControl = std::make_unique<SDK::Api::InterstitialAdControl>();
    interAdControl->setAdListener();
    bannerAd->showBanner(2);
    setActive(bannerStrip, true);
    countHS = 0;
}

void GameManagerDemo::update() {
    if (engine::Input::backPressed()) {
        if (showing(PausePanel)) {
            Home();
        } else if (!showing(WinPanel) && !showing(LosePanel) && !showing(HsPanel) &&
                   !(_loading && _loading->gameObject().activeInHierarchy())) {
            // Reached only while no result panel, second-chance panel or loading object is
            // showing, so pausing cannot open on top of them.
            engine::Time::setTimeScale(0);
            setActive(PausePanel, true);
        }
    }
    if (engine::Input::keyPressed(SDL_SCANCODE_W)) WinCall();
    if (engine::Input::keyPressed(SDL_SCANCODE_L)) LoseCall();
}

void GameManagerDemo::WinCall() {
    engine::Time::setTimeScale(0);
    setActive(WinPanel, true);
}

// The first loss sets countHS to 1 and shows HsPanel; the next shows LosePanel and hides HsPanel.
// Without an HsPanel the offer is skipped and countHS stays as it was.
void GameManagerDemo::LoseCall() {
    engine::Time::setTimeScale(0);
    if (!HsPanel) {
        setActive(LosePanel, true);
        return;
    }
    if (countHS == 0) {
        countHS = 1;
        setActive(HsPanel, true);
    } else {
        setActive(LosePanel, true);
        setActive(HsPanel, false);
    }
}

void GameManagerDemo::hs() {
    auto& video = engine::VideoAdService::current();
    if (!video.isReady("rewardedVideo")) {
        engine::logInfo("demo", "no rewarded video is ready");
        return;
    }
    video.show("rewardedVideo",
               [self = engine::Ref<GameManagerDemo>(this)](engine::ShowResult result) {
                   // A skipped or failed video leaves the time scale and HsPanel as they were.
                   // After a finished one countHS stays 1, so the next loss goes to LosePanel.
                   if (!self || result != engine::ShowResult::Finished) return;
                   engine::Time::setTimeScale(1);
                   setActive(self->HsPanel, false);
                   engine::logInfo("demo", "Call HS");
               });
}

void GameManagerDemo::Resume() {
    engine::Time::setTimeScale(1);
    setActive(PausePanel, false);
}

void GameManagerDemo::hideBanner() {
    bannerAd->hideBanner();
    setActive(bannerStrip, false);
}

void GameManagerDemo::go(const std::string& scene) {
    if (_loading) {
        // Set before activation, so the target scene is in place when the loading object becomes
        // active.
        _loading->NextScenes = scene;
        _loading->gameObject().setActive(true);
        engine::Time::setTimeScale(0);
    } else {
        engine::SceneManager::loadScene(scene);
    }
}

void GameManagerDemo::Home() {
    hideBanner();
    go(nameMenu);
}

void GameManagerDemo::Next() {
    hideBanner();
    engine::logInfo("demo", "next");
}

void GameManagerDemo::Replay() {
    hideBanner();
    // Replaying loads the scene this object belongs to again, by name.
    go(gameObject().scene().name());
}
