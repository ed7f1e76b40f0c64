#pragma once
// The real derby scene "DerbyMode" (and its try-out "DerbyModeTrial"), built as the game builds
// it (the play-scene builder's camera, sounds, coin player, keyboard navigation, overlay, pause
// panel and result panels; the derby's car, panel, pickup and rocket templates, its status box,
// rocket button, crack overlay, starting and rocket popups) on small arenas: a 40 m walled
// square with three opponents, then a platform with four, built by the real arena builder from
// data written here. Around it: a scripted device
// and video service, the game manager and the ad placements, all on an in-memory store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/PlayWorldFixture.h"
#include "core/GameManager.h"
#include "menu/hud/InGameHud.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/derby/DerbyArenaBuilder.h"
#include "modes/derby/DerbyModeIGM.h"
#include "modes/derby/DerbyTemplates.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "modes/derby/PlayerDerbyScript.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/ads/VideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/DerbyScene.h"
#include "scenes/PlaySceneBuilder.h"
#include "services/ads/AdsManager.h"
#include "ui/WidgetKit.h"

namespace derby_test {

inline DerbyArena square(int n, int opponents, bool walls) {
    DerbyArena a;
    a.levelNumber = n;
    a.name = "Test " + std::to_string(n);
    a.file = "test";
    a.LevelTimer = 120;
    a.respawningTime = 5;
    a.Aispeed = 30;
    a.fallOutY = -6;
    a.floors.push_back({{0, -0.5f, 0}, {40, 1, 40}, {0, 0, 0}});
    if (walls) {
        a.walls.push_back({{0, 0.8f, -20.5f}, {42, 1.6f, 1}, {0, 0, 0}});
        a.walls.push_back({{0, 0.8f, 20.5f}, {42, 1.6f, 1}, {0, 0, 0}});
    }
    a.player = {{0, 0, 12}, 0};
    for (int i = 0; i < opponents; ++i) {
        DerbyOpponentData o;
        o.car = i + 1;
        float x = -12.0f + 8.0f * i;
        o.start = {{x, 0, -10}, 180};
        o.route = {{x, 0, -10}, {x, 0, 5}, {x + 3, 0, 5}};
        a.opponents.push_back(o);
    }
    a.health = {{-10, 0, 0}, {10, 0, 0}, {0, 0, -15}};
    a.coinCount = 2;
    a.coinMarkers = {{-5, 0, 5}, {5, 0, 5}, {0, 0, 0}};
    a.rocketPlaces = {{-15, 0, 15}};
    return a;
}

class DerbyFixture : public PlayWorldFixture {
  protected:
    void SetUp() override {
        startWorld(99);
        engine::SceneManager::registerScene(5, "DerbyMode",
                                            [this](engine::Scene& s) { build(s, false); });
        engine::SceneManager::registerScene(6, "DerbyModeTrial",
                                            [this](engine::Scene& s) { build(s, true); });
    }

    void play(int level = 1, bool trial = false) {
        store().setInt(GameManager::CurrentLevel, level);
        store().setInt("SelectedVehicle", 9);
        manager->currentMode = Mode::Derby;
        ASSERT_TRUE(engine::SceneManager::loadScene(trial ? "DerbyModeTrial" : "DerbyMode"));
        frames(2);
        ASSERT_NE(gm, nullptr);
    }
    // Through the countdown: cars released, timer running.
    void startMatch() {
        gm->startTheRace();
        seconds(5.05);
        ASSERT_TRUE(gm->startGame);
    }
    aiDerbyScript* opponent(int i) const {
        if (i >= static_cast<int>(opponents.size()) || !opponents[static_cast<size_t>(i)])
            return nullptr;
        return opponents[static_cast<size_t>(i)]->getComponent<aiDerbyScript>();
    }
    PlayerDerbyScript* player() const {
        return gm->Player ? gm->Player->getComponent<PlayerDerbyScript>() : nullptr;
    }
    static engine::Collider* bodyOf(engine::GameObject* car) {
        engine::GameObject* b = car ? car->findChild("Body") : nullptr;
        return b ? b->getComponent<engine::Collider>() : nullptr;
    }
    // A contact as the physics would report it to `self` from `other`'s body at that speed.
    static engine::Collision contact(engine::GameObject* other, float speed) {
        engine::Collision c;
        c.collider = bodyOf(other);
        c.gameObject = c.collider ? &c.collider->gameObject() : other;
        c.relativeVelocity = {0, 0, speed};
        c.contacts.push_back({other->transform().position(), {0, 0, 1}});
        return c;
    }
    static engine::Collision contactWith(engine::GameObject* obj, float speed) {
        engine::Collision c;
        c.collider = obj->getComponent<engine::Collider>();
        c.gameObject = obj;
        c.relativeVelocity = {0, 0, speed};
        return c;
    }
    std::string centre() const { return gm->StartRaceText ? gm->StartRaceText->text : "?"; }

    DerbyModeIGM* gm = nullptr;
    std::vector<engine::GameObject*> opponents;  // filled by refresh()

    void refresh() {
        opponents.clear();
        for (auto& c : gm->AICar) opponents.push_back(c.get());
    }

  private:
    // The real derby scene, on the fixture's arenas.
    void build(engine::Scene& scene, bool trial) {
        scenes::buildDerbySceneWith(scene, trial, [](engine::Scene& s) {
            DerbyArenaSet set;
            set.levels.resize(3);
            set.levels[1] = square(1, 3, true);
            set.levels[2] = square(2, 4, false);
            return DerbyArenaBuilder::buildAll(s, set);
        });
        gm = scene.find("DerbyModeIGM")->getComponent<DerbyModeIGM>();
    }
};

}  // namespace derby_test
