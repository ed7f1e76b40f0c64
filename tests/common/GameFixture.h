#pragma once
// What every game-level test world starts from: no log on stderr, an empty world and scene
// registry at time scale 1, no game hooks left over from an earlier test, the store cleared (its
// next use opens a fresh in-memory one), a scripted device and a scripted video-ad service.
// Fixtures derive from it and build their own scene on top; one that clears more of the world
// overrides clearWorld() and calls this one first.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "menu/meta/DailyMission.h"
#include "menu/meta/UILogin7Day.h"
#include "platform/ads/VideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        clearWorld();
        engine::SettingsStore::setGlobal(nullptr);
        auto d = std::make_unique<engine::ScriptedDevice>();
        device = d.get();
        engine::Device::setCurrent(std::move(d));
        auto v = std::make_unique<engine::ScriptedVideoAdService>();
        video = v.get();
        engine::VideoAdService::setCurrent(std::move(v));
    }
    void TearDown() override {
        clearWorld();
        engine::VideoAdService::setCurrent(nullptr);
        engine::Device::setCurrent(nullptr);
        engine::SettingsStore::setGlobal(nullptr);
    }
    // The world and its scenes go; the store, the device and the video service stay, as they
    // do across a real restart of the app.
    virtual void clearWorld() {
        engine::tween::reset();
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        engine::Time::setTimeScale(1);
        GameManager::startCheckMission = nullptr;
        UILogin7Day::increaseTotalPoint = nullptr;
        UILogin7Day::unlockCar = nullptr;
        DailyMission::startEffectDailyMission = nullptr;
        DailyMission::setUpButtonDailyMission = nullptr;
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::global(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
    }
    static void seconds(double s) { frames(static_cast<int>(s * 50 + 0.5)); }

    // The object at a slash path below `root`; a failure when there is none.
    static engine::GameObject* at(engine::GameObject* root, const std::string& path) {
        engine::GameObject* g = root->findChild(path);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    static bool active(engine::GameObject* root, const std::string& path) {
        engine::GameObject* g = at(root, path);
        return g && g->activeInHierarchy();
    }
    static std::string text(engine::GameObject* root, const std::string& path) {
        engine::GameObject* g = at(root, path);
        auto* t = g ? g->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // Presses the button at a slash path below `root`; whether it took the press (`why` says
    // why not).
    static bool click(engine::GameObject* root, const std::string& path,
                      std::string* why = nullptr) {
        engine::GameObject* g = at(root, path);
        auto* b = g ? g->getComponent<engine::Button>() : nullptr;
        EXPECT_NE(b, nullptr) << path;
        return b && b->click(why);
    }

    engine::ScriptedDevice* device = nullptr;
    engine::ScriptedVideoAdService* video = nullptr;
    GameManager* gm = nullptr;
};
