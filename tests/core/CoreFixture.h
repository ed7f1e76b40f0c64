#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/AudioControl.h"
#include "core/GameManager.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"

// An empty world, an empty in-memory store, a scripted device and no outside hooks.
class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        reset();
        engine::SettingsStore::setGlobal(std::make_unique<engine::SettingsStore>());
        auto d = std::make_unique<engine::ScriptedDevice>();
        device = d.get();
        engine::Device::setCurrent(std::move(d));
        engine::Random::seed(1234);
    }
    void TearDown() override {
        reset();
        engine::Device::setCurrent(nullptr);
        engine::SettingsStore::setGlobal(nullptr);
    }
    static void reset() {
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        engine::Time::setTimeScale(1);
        GameManager::startCheckMission = nullptr;
        GameManager::sdkOnPause = nullptr;
        GameManager::sdkOnResume = nullptr;
        AudioControl::enbaleSound = true;
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::global(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
    }
    static void seconds(double s) { frames(static_cast<int>(s * 50 + 0.5)); }

    // An app start: a fresh world whose game manager runs its start sequence on the first
    // frame. The store and the device stay, as they do across a real restart.
    GameManager* startApp() {
        engine::EngineLoop::reset();
        auto* gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        frames(1);
        return gm;
    }

    engine::ScriptedDevice* device = nullptr;
};
