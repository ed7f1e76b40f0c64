#include "scenes/GameScenes.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "menu/garage/MainMenuManager.h"
#include "modes/derby/DerbyArenaFile.h"
#include "modes/race/RaceLevelFile.h"
#include "modes/stunt/StuntLevelFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "scenes/ArenaScene.h"
#include "scenes/CarGridScene.h"
#include "scenes/DemoScene.h"
#include "scenes/DerbyScene.h"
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

// Why level `level` of a format cannot be built, naming its file under the data folder.
template <class File>
std::optional<std::string> levelFault(int level) {
    typename File::Load load = File::loadNumbered(level);
    if (load.ok()) return std::nullopt;
    return std::string(File::kFolder) + "/" + load.error.text();
}

// The play scenes that build one numbered level; the others have nothing to check.
std::optional<std::string> playSceneLevelFault(std::string_view scene, int level) {
    if (scene == "Game") return levelFault<StuntLevelFile>(level);
    if (scene == "SecondMode" || scene == "SecondModeTrial")
        return levelFault<RaceLevelFile>(level);
    if (scene == "DerbyMode" || scene == "DerbyModeTrial") return levelFault<DerbyArenaFile>(level);
    return std::nullopt;
}

}  // namespace

void registerAll() {
    using engine::SceneManager;
    // App pause, resume and quit reach the native service once it has been created.
    GameManager::sdkOnPause = [] {
        if (ConstantSdk::sdkControl) ConstantSdk::sdkControl->OnPause();
    };
    GameManager::sdkOnResume = [] {
        if (ConstantSdk::sdkControl) ConstantSdk::sdkControl->OnResume();
    };
    MainMenuManager::setLevelCheck(playSceneLevelFault);
    SceneManager::registerScene(kStartup, "Startup", buildStartupWithAds);
    SceneManager::registerScene(kMainMenu, "MainMenu", buildMenuScene);
    SceneManager::registerScene(kGame, "Game", buildStuntScene);
    SceneManager::registerScene(kDerbyMode, "DerbyMode", buildDerbyScene);
    SceneManager::registerScene(kDerbyModeTrial, "DerbyModeTrial", buildDerbyTrialScene);
    SceneManager::registerScene(kDerbyModeOnline, "DerbyModeOnline", buildOnlineArenaScene);
    SceneManager::registerScene(kSecondMode, "SecondMode",
                                [](engine::Scene& s) { buildRaceScene(s, false); });
    SceneManager::registerScene(kSecondModeTrial, "SecondModeTrial",
                                [](engine::Scene& s) { buildRaceScene(s, true); });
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
    SceneManager::registerScene(kTestPush, "TestPush", buildTestPush);
}

}  // namespace scenes
