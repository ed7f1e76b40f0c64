/*
 * Gives each test a small running app whose clock moves as the test steps it. SetUp installs the
 * scripted services, then builds the world through restartApp, which a test may call again midway
 * to see what the store carried over. Both restartApp and TearDown go through clearWorld, since
 * tweens, loop, time scale and hooks are global and would leak into the next world.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "menu/DailyMission.h"
#include "menu/UILogin7Day.h"
#include "platform/ads/VideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"

// A menu world: a fresh store, a scripted device and video service, the ad placements, the game
// manager and a canvas; no outside hooks set.
class MetaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine::SettingsStore::setGlobal(nullptr);
        auto d = std::make_unique<engine::ScriptedDevice>();
        // Taken before the move, which leaves d null; the fixture keeps a pointer it doesn't own.
        device = d.get();
        engine::Device::setCurrent(std::move(d));
        auto v = std::make_unique<engine::ScriptedVideoAdService>();
        video = v.get();
        engine::VideoAdService::setCurrent(std::move(v));
        restartApp();
    }
    void TearDown() override {
        // The world goes first, while the device, video service and store are still installed.
        clearWorld();
        engine::VideoAdService::setCurrent(nullptr);
        engine::Device::setCurrent(nullptr);
        engine::SettingsStore::setGlobal(nullptr);
    }
    static void clearWorld() {
        engine::tween::reset();
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        engine::Time::setTimeScale(1);
        // Static hooks outlive the objects, so a test that needs one must set it again after
        // restartApp.
        GameManager::startCheckMission = nullptr;
        UILogin7Day::increaseTotalPoint = nullptr;
        UILogin7Day::unlockCar = nullptr;
        DailyMission::startEffectDailyMission = nullptr;
        DailyMission::setUpButtonDailyMission = nullptr;
    }
    // A new run of the app: the world goes, the store and the device stay.
    void restartApp() {
        // Replaces gm and canvas: pointers into the old world must not be used afterwards.
        clearWorld();
        engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>()->stretch();
        frames(1);
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::global(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
    }
    // At 50 frames a second, rounded to the nearest frame: 0.05 s gives 2.5, so 3 frames; under
    // 0.01 s runs none.
    static void seconds(double s) { frames(static_cast<int>(s * 50 + 0.5)); }
    // A missing object or button fails the test without stopping it and returns false.
    static bool click(engine::GameObject* root, const char* path) {
        engine::GameObject* g = root->findChild(path);
        EXPECT_NE(g, nullptr) << path;
        auto* b = g ? g->getComponent<engine::Button>() : nullptr;
        EXPECT_NE(b, nullptr) << path;
        return b && b->click();
    }
    // False too when the object itself is on but a parent is off.
    static bool active(engine::GameObject* root, const char* path) {
        engine::GameObject* g = root->findChild(path);
        EXPECT_NE(g, nullptr) << path;
        return g && g->activeInHierarchy();
    }

    engine::ScriptedDevice* device = nullptr;
    engine::ScriptedVideoAdService* video = nullptr;
    GameManager* gm = nullptr;
    engine::GameObject* canvas = nullptr;
};
