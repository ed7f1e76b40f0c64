#pragma once
// The main menu as the game builds it (home overlay and the menu controller's parts) over a fresh
// store, a scripted device and video service, the game manager and the ad placements. Scenes
// "Game" and the try-outs are registered as empty stand-ins; "SecondMode", "DerbyMode" and
// "DerbyModeOnline" are not, like a build without those modes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/GameFixture.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "menu/garage/MainMenuManager.h"
#include "menu/garage/RotateCamera.h"
#include "menu/home/UIManager.h"
#include "menu/levels/LevelButton.h"
#include "menu/levels/ModesLocksHandler.h"
#include "menu/meta/DailyMission.h"
#include "menu/meta/UILogin7Day.h"
#include "platform/ads/VideoAdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/GarageBuilder.h"
#include "scenes/HomeOverlayBuilder.h"
#include "services/ads/AdsManager.h"

class MenuTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::seed(99);
        // Stored before the app starts: the rating group, so level 4 is not gated by chance.
        store().setInt(GameManager::RandomStartGame, 2);
    }
    void clearWorld() override {
        GameFixture::clearWorld();
        engine::PointerEvents::reset();
        engine::Input::reset();
        RotateCamera::mobileDevice = false;
    }

    // Starts the app straight into the menu (build index 1); `before` runs on the new game
    // manager before the menu scene starts.
    void startMenu(std::function<void(GameManager&)> before = {}) {
        engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        frames(1);
        if (before) before(*gm);
        using engine::SceneManager;
        SceneManager::registerScene(1, "MainMenu", [this](engine::Scene& scene) {
            engine::GameObject* canvas = scene.createObject("Canvas");
            canvas->addComponent<engine::Canvas>();
            canvas->addComponent<engine::RectTransform>()->stretch();
            home = menu::buildHomeOverlayParts(scene, canvas);
            menu::MainMenuOptions options = this->options;
            options.home = &home;
            parts = menu::buildMainMenuParts(scene, canvas, options);
        });
        for (auto [index, name] :
             {std::pair{2, "Game"}, {4, "SecondModeTrial"}, {6, "DerbyModeTrial"}})
            SceneManager::registerScene(index, name,
                                        [](engine::Scene& s) { s.createObject("LevelStandIn"); });
        ASSERT_TRUE(SceneManager::loadScene(1));
        frames(2);
        mm = MainMenuManager::instance();
        ASSERT_NE(mm, nullptr);
    }

    static std::string sceneName() { return engine::SceneManager::activeScene()->name(); }

    static engine::GameObject* find(const std::string& path) {
        engine::GameObject* g = engine::SceneManager::findPath(path);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    static bool active(const std::string& path) {
        engine::GameObject* g = find(path);
        return g && g->activeInHierarchy();
    }
    static bool activeSelf(const std::string& path) {
        engine::GameObject* g = find(path);
        return g && g->activeSelf();
    }
    static std::string text(const std::string& path) {
        engine::GameObject* g = find(path);
        auto* t = g ? g->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // Presses a button as the player would (it must be shown and interactable).
    static void click(const std::string& path) {
        engine::GameObject* g = find(path);
        ASSERT_NE(g, nullptr) << path;
        auto* b = g->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        std::string why;
        ASSERT_TRUE(b->click(&why)) << path << ": " << why;
    }
    // A rewarded video that ends as given, its result delivered.
    void videoEnds(engine::ScriptedOutcome outcome) { video->outcome = outcome; }
    static void deliver() {
        engine::MainThread::drain();
        frames(1);
    }
    LevelButton* level(const char* prefix, int n) {
        engine::GameObject* g = find(std::string(prefix) + std::to_string(n));
        return g ? g->getComponent<LevelButton>() : nullptr;
    }
    int shownCar() const { return mm->currentVehicle; }
    // One press of the device Back key, seen for one frame as the window feeds it.
    static void backKey() {
        engine::Input::beginFrame();
        engine::Input::pressBack();
        frames(1);
        engine::Input::beginFrame();
    }
    // From the home panel into the garage, as the player does.
    static void openGarage() { click("ShowGarage"); }

    MainMenuManager* mm = nullptr;
    menu::HomeOverlay home;
    menu::MainMenuParts parts;
    menu::MainMenuOptions options;
};
