#pragma once
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "core/GameManager.h"
#include "menu/meta/DailyMission.h"
#include "menu/meta/UILogin7Day.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "services/ads/AdsManager.h"

// A menu world: a fresh store, a scripted device and video service, the ad placements, the game
// manager and a canvas; no outside hooks set.
class MetaTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        restartApp();
    }
    // A new run of the app: the world goes, the store and the device stay.
    void restartApp() {
        clearWorld();
        engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>()->stretch();
        frames(1);
    }

    engine::GameObject* canvas = nullptr;
};
