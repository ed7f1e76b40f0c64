/*
 * Ties build indexes and names to the functions that fill the scenes, and connects the app's pause
 * and resume to the native service. registerAll only stores callbacks, so no scene is built while
 * it runs; it has to be called before a scene registered here is loaded.
 */
#include "scenes/GameScenes.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "scenes/ArenaScene.h"
#include "scenes/CarGridScene.h"
#include "scenes/DemoScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PlaygroundScene.h"
#include "scenes/RaceScene.h"
#include "scenes/ServiceDemoScenes.h"
#include "scenes/StartupScene.h"
#include "scenes/StuntScene.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/ConstantSdk.h"
#include "services/sdk/api/SDKControl.h"

namespace scenes {
namespace {

// Wraps the plain startup builder so that the ads object exists from the first scene on.
void buildStartupWithAds(engine::Scene& scene) {
    buildStartup(scene);
    // The ad placements wake here so every rewarded path works from the first scene on. The
    // desktop counts as having the platform's store; the build settings can switch ads off.
    engine::GameObject* ads = scene.createObject("AdsManager");
    ads->addComponent<AdsManager>();
    // The object is created either way. With ads off it stays in the scene inactive and the store
    // check is skipped.
    if (!BuildSettings::get().adsEnabled)
        ads->setActive(false);
    else
        checkStoreFor(scene, ads);
}

}  // namespace

void registerAll() {
    using engine::SceneManager;
    // App pause, resume and quit reach the native service once it has been created.
    GameManager::sdkOnPause = [] {
        // The pointer is read at each event, not at registration, so a pause that comes before the
        // service exists does nothing.
        if (ConstantSdk::sdkControl) ConstantSdk::sdkControl->OnPause();
    };
    GameManager::sdkOnResume = [] {
        if (ConstantSdk::sdkControl) ConstantSdk::sdkControl->OnResume();
    };
    SceneManager::registerScene(kStartup, "Startup", buildStartupWithAds);
    SceneManager::registerScene(kMainMenu, "MainMenu", buildMenuScene);
    SceneManager::registerScene(kGame, "Game", buildStuntScene);
    SceneManager::registerScene(kDerbyModeOnline, "DerbyModeOnline", buildOnlineArenaScene);
    // A registered builder takes only the scene, so the lambda fixes the trial flag: false here,
    // true for the trial entry.
    SceneManager::registerScene(kSecondMode, "SecondMode",
                                [](engine::Scene& s) { buildRaceScene(s, false); });
    SceneManager::registerScene(kSecondModeTrial, "SecondModeTrial",
                                [](engine::Scene& s) { buildRaceScene(s, true); });
    // Dressing finds the objects by name, so it must follow the building.
    SceneManager::registerScene(kPlayground, "Playground", [](engine::Scene& s) {
        buildPlayground(s);
        dressPlayground(s);
    });
    SceneManager::registerScene(kEngineDemo, "EngineDemo", buildEngineDemo);
    SceneManager::registerScene(kDemoMenu, "DemoMenu", buildDemoMenu);
    SceneManager::registerScene(kDemoGame, "DemoGame", buildDemoGame);
    SceneManager::registerScene(kDemoAds, "DemoAds", buildDemoAds);
    SceneManager::registerScene(kDemoRewarded, "DemoRewarded", buildDemoRewarded);
    SceneManager::registerScene(kCarGrid, "CarGrid", buildCarGrid);
}

}  // namespace scenes
