#pragma once
// The world a play scene's unit tests run in: the engine cleared before and after each test, a
// scripted device and a ready scripted video service, one seed for every draw, the game and ad
// managers, and a stand-in "MainMenu" for the scenes' ways out. A mode's fixture registers its
// own scenes after startWorld().
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/GameManager.h"
#include "platform/ads/VideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarSettings.h"
#include "services/ads/AdsManager.h"

class PlayWorldFixture : public ::testing::Test {
  protected:
    void startWorld(std::uint64_t seed) {
        engine::Log::setStderr(false);
        reset();
        engine::Log::clearHistory();
        auto d = std::make_unique<engine::ScriptedDevice>();
        device = d.get();
        engine::Device::setCurrent(std::move(d));
        auto v = std::make_unique<engine::ScriptedVideoAdService>();
        v->initialized = true;
        video = v.get();
        engine::VideoAdService::setCurrent(std::move(v));
        engine::Random::seed(seed);
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        ads = engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        frames(1);
        engine::SceneManager::registerScene(1, "MainMenu", [](engine::Scene&) {});
    }
    void TearDown() override {
        reset();
        engine::Device::setCurrent(nullptr);
        engine::VideoAdService::setCurrent(nullptr);
    }
    static void reset() {
        engine::tween::reset();
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        engine::Physics::resetLayerCollisions();
        engine::Physics::resetWorld();
        engine::CarInput::clear();
        engine::Time::setTimeScale(1);
        engine::SettingsStore::setGlobal(nullptr);
        engine::CarSettings::reset();
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::global(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
    }
    static void seconds(double s) { frames(static_cast<int>(s * 50 + 0.5)); }

    engine::ScriptedDevice* device = nullptr;
    engine::ScriptedVideoAdService* video = nullptr;
    GameManager* manager = nullptr;
    AdsManager* ads = nullptr;
};
