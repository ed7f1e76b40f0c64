#pragma once
// A play scene's surroundings: an empty world and store, a scripted device and video service,
// the game manager in stunt mode, the ad placements object and a UI canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "menu/UIGamePlay.h"
#include "platform/ads/VideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"

// Stands in for the stunt controller: records the overlay's calls, freezes on LifeLost like the
// real one, and respawns (spending a life) on ExtraLifeSuccess.
class FakeLevelController : public engine::Component, public LevelController {
    RAVELOCK_COMPONENT(FakeLevelController)
  public:
    // Kept in call order, so a test can check the sequence as well as the presence of a call.
    std::vector<std::string> calls;
    void awake() override { LevelController::setActive(this, *this); }
    void LifeLost() override {
        calls.push_back("LifeLost");
        // The freeze lasts until something sets the scale again; the fixture's reset puts it back
        // to 1.
        engine::Time::setTimeScale(0);
    }
    void ExtraLifeSuccess() override {
        calls.push_back("ExtraLifeSuccess");
        // Calls back into the overlay to take the life; with no overlay present the call is just
        // recorded.
        if (UIGamePlay* overlay = UIGamePlay::instance()) overlay->MinusLife();
    }
    void LevelFailLives() override { calls.push_back("LevelFailLives"); }
};

class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        reset();
        engine::SettingsStore::setGlobal(nullptr);
        auto d = std::make_unique<engine::ScriptedDevice>();
        // The raw pointer is taken before the move, since ownership passes to Device and `d` is
        // null afterwards.
        device = d.get();
        engine::Device::setCurrent(std::move(d));
        auto v = std::make_unique<engine::ScriptedVideoAdService>();
        video = v.get();
        engine::VideoAdService::setCurrent(std::move(v));
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::seed(1234);
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        ads = engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        // Runs before the mode is set, so the managers' first frame cannot overwrite Stunts.
        frames(1);
        gm->currentMode = Mode::Stunts;
        canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>()->stretch();
    }
    void TearDown() override {
        // The world goes first, while the device and video service are still installed for
        // anything that uses them on the way out.
        reset();
        engine::Device::setCurrent(nullptr);
        engine::VideoAdService::setCurrent(nullptr);
        engine::SettingsStore::setGlobal(nullptr);
    }
    static void reset() {
        engine::tween::reset();
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        engine::Time::setTimeScale(1);
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::global(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
    }
    // A frame is 0.02 s, so 50 make a second; adding 0.5 rounds to the nearest frame: 0.25 s gives
    // 12.5, then 13 frames.
    static void seconds(double s) { frames(static_cast<int>(s * 50 + 0.5)); }
    // Presses the button at a slash path below `root`.
    static void click(engine::GameObject* root, const std::string& path) {
        engine::GameObject* g = root->findChild(path);
        ASSERT_NE(g, nullptr) << path;
        auto* b = g->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        std::string why;
        ASSERT_TRUE(b->click(&why)) << path << ": " << why;
    }
    // Uses EXPECT because ASSERT cannot return from a non-void function. A wrong path fails the
    // test even where the caller expects false.
    static bool active(engine::GameObject* root, const std::string& path) {
        engine::GameObject* g = root->findChild(path);
        EXPECT_NE(g, nullptr) << path;
        return g && g->activeInHierarchy();
    }
    static std::string text(engine::GameObject* root, const std::string& path) {
        engine::GameObject* g = root->findChild(path);
        EXPECT_NE(g, nullptr) << path;
        auto* t = g ? g->getComponent<engine::Text>() : nullptr;
        // An object without a Text adds no failure here; the marker string shows up in the
        // caller's comparison.
        return t ? t->text : "<no text>";
    }

    // Borrowed pointers: the services and the engine world own these objects, so none may be used
    // after TearDown.
    engine::ScriptedDevice* device = nullptr;
    engine::ScriptedVideoAdService* video = nullptr;
    GameManager* gm = nullptr;
    AdsManager* ads = nullptr;
    engine::GameObject* canvas = nullptr;
};
