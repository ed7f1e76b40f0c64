#pragma once
// A play scene's surroundings: an empty world and store, a scripted device and video service,
// the game manager in stunt mode, the ad placements object and a UI canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "menu/hud/UIGamePlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"

// Stands in for the stunt controller: records the overlay's calls, freezes on LifeLost like the
// real one, and respawns (spending a life) on ExtraLifeSuccess.
class FakeLevelController : public engine::Component, public LevelController {
    RAVELOCK_COMPONENT(FakeLevelController)
  public:
    std::vector<std::string> calls;
    void awake() override { LevelController::setActive(this, *this); }
    void LifeLost() override {
        calls.push_back("LifeLost");
        engine::Time::setTimeScale(0);
    }
    void ExtraLifeSuccess() override {
        calls.push_back("ExtraLifeSuccess");
        if (UIGamePlay* overlay = UIGamePlay::instance()) overlay->MinusLife();
    }
    void LevelFailLives() override { calls.push_back("LevelFailLives"); }
};

class PlayTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::seed(1234);
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        ads = engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        frames(1);
        gm->currentMode = Mode::Stunts;
        canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>()->stretch();
    }
    // Presses the button at a slash path below `root`; a fatal failure when it does not take it.
    static void click(engine::GameObject* root, const std::string& path) {
        engine::GameObject* g = root->findChild(path);
        ASSERT_NE(g, nullptr) << path;
        auto* b = g->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        std::string why;
        ASSERT_TRUE(b->click(&why)) << path << ": " << why;
    }

    AdsManager* ads = nullptr;
    engine::GameObject* canvas = nullptr;
};
