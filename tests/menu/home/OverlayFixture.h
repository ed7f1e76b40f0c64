#pragma once
// A main menu world: a fresh store, a scripted device and video service, the game manager and
// the ad placements (both surviving scene loads, as the start-up scene makes them), and the home
// overlay built into the menu scene "MainMenu" (build index 1), which the fixture loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "core/GameManager.h"
#include "menu/home/UIManager.h"
#include "menu/meta/DailyMission.h"
#include "menu/meta/UILogin7Day.h"
#include "platform/ads/VideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/HomeOverlayBuilder.h"
#include "services/ads/AdsManager.h"

class OverlayTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::seed(77);
        startApp();
    }
    void clearWorld() override {
        GameFixture::clearWorld();
        engine::RenderSettings::skybox = nullptr;
    }
    // A new run of the app: the world goes, the store and the device stay. The game manager and
    // the ad placements wake first, then the menu loads.
    void startApp(bool openMenu = true) {
        clearWorld();
        engine::SceneManager::registerScene(0, "Startup", [](engine::Scene&) {});
        engine::SceneManager::registerScene(1, "MainMenu", [this](engine::Scene& scene) {
            engine::GameObject* canvas = scene.createObject("Canvas");
            canvas->addComponent<engine::Canvas>();
            canvas->addComponent<engine::RectTransform>()->stretch();
            parts = menu::buildHomeOverlayParts(scene, canvas);
            home = parts.overlay;
        });
        engine::SceneManager::registerScene(
            2, "Game", [](engine::Scene& scene) { scene.createObject("Track"); });
        engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        frames(1);
        if (openMenu) loadMenu();
    }
    void loadMenu() {
        home = nullptr;
        engine::SceneManager::loadScene(1);
        frames(2);  // the load, then the overlay's first frame
        ASSERT_NE(home, nullptr);
    }
    // Brings the game manager's countdown to its end the way time would.
    void readyBonus() {
        gm->currentTimeBigBonus = gm->maxTimeBigBonus - 1;
        seconds(1.1);
        ASSERT_TRUE(home->fillBigBonusFull);
    }
    std::string bonusText() const { return home->txtCountDownBigBonus->text; }
    std::string coinsText() const { return home->TotalCoins->text; }

    menu::HomeOverlay parts;
    UIManager* home = nullptr;
};
