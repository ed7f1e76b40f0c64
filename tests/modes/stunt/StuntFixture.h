#pragma once
// The real stunt scene "Game" (the play-scene builder's camera, sounds, coin player, keyboard
// navigation, overlay, pause panel and result panels, and the stunt's own dialogs and tutorial)
// on small levels: twelve level records on a flat ground, each with a spawn point, five
// checkpoints, five coins (coin i puts checkpoint i in force), a fall-out box, a finish box, a
// camera mount and a finish camera pose. Around it: a scripted device and video service, the game
// manager and the ad placements, all on an in-memory store.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "common/PlayWorldFixture.h"
#include "core/GameManager.h"
#include "menu/hud/InGameHud.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/NumberCoin.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/common/TimeFinished.h"
#include "modes/stunt/IngameManager.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/PlayerScript.h"
#include "platform/ads/VideoAdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/PlaySceneBuilder.h"
#include "scenes/StuntScene.h"
#include "services/ads/AdsManager.h"
#include "ui/WidgetKit.h"

namespace stunt_test {

constexpr int kLevels = 12;
constexpr int kCheckpoints = 5;

// Checkpoint i of every record: spread along -Z, each turned a little more about the vertical.
inline glm::vec3 checkpointPosition(int i) {
    return {3.0f * i, 1.0f, -25.0f * i};
}
inline glm::quat checkpointRotation(int i) {
    return glm::angleAxis(glm::radians(20.0f * i + 5.0f), glm::vec3(0, 1, 0));
}
// The trigger boxes lie well apart from each other and from the checkpoints.
inline glm::vec3 coinPosition(int i) {
    return {-60.0f, 1.5f, -30.0f * i};
}
const glm::vec3 kFallOutAt{80.0f, 1.5f, 0.0f};
const glm::vec3 kFinishAt{-120.0f, 1.5f, 0.0f};
const glm::vec3 kSpawnAt{0.0f, 1.0f, 40.0f};

// Presses the button called `name` somewhere below `root`.
inline void press(engine::GameObject* root, const std::string& name) {
    engine::GameObject* found = nullptr;
    root->visit([&](engine::GameObject& g) {
        if (g.name() == name && g.getComponent<engine::Button>()) found = &g;
        return !found;
    });
    ASSERT_NE(found, nullptr) << name;
    std::string why;
    ASSERT_TRUE(found->getComponent<engine::Button>()->click(&why)) << name << ": " << why;
}

class StuntTest : public PlayWorldFixture {
  protected:
    void SetUp() override {
        startWorld(4321);
        engine::SceneManager::registerScene(2, "Game", [this](engine::Scene& s) { build(s); });
    }

    // Loads "Game" for `level` with car `car` in the home overlay's `mode` and runs the scene's
    // first frame (the controller's set-up and the car's start).
    void play(int level, int car = 3, Mode mode = Mode::Stunts) {
        store().setInt(GameManager::CurrentLevel, level);
        store().setInt("SelectedVehicle", car);
        loadGame(mode);
    }
    // As a player who has seen the tutorial (its first showing stops the time), on any store.
    void loadGame(Mode mode = Mode::Stunts) {
        store().setInt("tutoshow", 1);
        manager->currentMode = mode;
        ASSERT_TRUE(engine::SceneManager::loadScene("Game"));
        frames(2);
        ASSERT_NE(gm, nullptr);
    }
    // Ends the intro as the skip button does.
    void skipIntro() { gm->SkipBtn(); }

    PlayerScript* car() const {
        return gm && gm->Player ? gm->Player->getComponent<PlayerScript>() : nullptr;
    }
    engine::CarController* controller() const {
        return gm && gm->Player ? gm->Player->getComponent<engine::CarController>() : nullptr;
    }
    engine::Rigidbody* body() const {
        return gm && gm->Player ? gm->Player->getComponent<engine::Rigidbody>() : nullptr;
    }
    LevelDataScript* record() const { return gm->LevlesScript[gm->currentLevel]; }
    engine::GameObject* part(const std::string& path) const {
        return record()->gameObject().findChild(path);
    }
    // Puts the car into a trigger box of the level, lets the physics step report it, and runs
    // one more frame so the world also sees where the car went after (a respawn takes it out of
    // the box, as driving on would).
    void driveInto(const std::string& path) {
        engine::GameObject* box = part(path);
        ASSERT_NE(box, nullptr) << path;
        moveCar(box->transform().position());
        frames(2);
    }
    void moveCar(glm::vec3 to, glm::vec3 velocity = {0, 0, 0}) {
        gm->Player->transform().setPosition(to);
        if (body()) body()->setVelocity(velocity);
    }
    static float distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

    // The scene's parts, refreshed by every load.
    IngameManager* gm = nullptr;
    menu::InGameHud hud;
    results::ResultPanels panels;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* drivingControls = nullptr;

  private:
    static engine::GameObject* child(engine::GameObject* parent, const std::string& name,
                                     glm::vec3 at = {0, 0, 0}) {
        engine::GameObject* g = engine::GameObject::create(name, parent);
        g->transform().setPosition(at);
        return g;
    }
    static engine::GameObject* box(engine::GameObject* parent, const std::string& name,
                                   const std::string& tag, glm::vec3 at, glm::vec3 size) {
        engine::GameObject* g = child(parent, name, at);
        g->setTag(tag);
        auto* c = g->addComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setTrigger(true);
        return g;
    }

    LevelDataScript* buildRecord(int n) {
        engine::GameObject* root = engine::GameObject::create("Level" + std::to_string(n));
        root->setActive(false);
        auto* rec = root->addComponent<LevelDataScript>();
        rec->levelNumber = n;
        rec->spawnPoint = &child(root, "SpawnPoint", kSpawnAt)->transform();
        engine::GameObject* cps = child(root, "checkpoints");
        for (int i = 0; i < kCheckpoints; ++i) {
            engine::GameObject* cp = child(cps, "cp" + std::to_string(i), checkpointPosition(i));
            cp->transform().setRotation(checkpointRotation(i));
        }
        rec->checkpoints = &cps->transform();
        engine::GameObject* coins = child(root, "Coins");
        for (int i = 0; i < kCheckpoints; ++i)
            box(coins, "Coin" + std::to_string(i), "Coin", coinPosition(i), {4, 4, 4})
                ->addComponent<NumberCoin>()
                ->number = i;
        box(root, "FallOut", "collider", kFallOutAt, {10, 6, 10});
        box(root, "Finish", "finish", kFinishAt, {10, 6, 10});
        rec->CameraPosition = &child(root, "CameraPosition", {0, 12, 60})->transform();
        engine::GameObject* fin = child(root, "finishCameraTargetPosition", {-110, 8, 20});
        fin->transform().setEulerAngles({-20, 180, 0});
        rec->finishCameraTargetPosition = &fin->transform();
        return rec;
    }

    // The real "Game" scene, on the fixture's ground and levels.
    void build(engine::Scene& scene) {
        PlayScene play = scenes::buildStuntSceneWith(scene, [this](engine::Scene&) {
            engine::GameObject* ground = child(nullptr, "Ground", {0, -0.5f, 0});
            ground->addComponent<engine::BoxCollider>()->setSize({600, 1, 600});
            std::vector<LevelDataScript*> records{nullptr};
            for (int n = 1; n <= kLevels; ++n) records.push_back(buildRecord(n));
            return records;
        });
        gm = scene.find("IngameManager")->getComponent<IngameManager>();
        hud = play.hud;
        panels = play.results;
        pausePanel = play.pausePanel;
        drivingControls = play.drivingControls;
    }
};

}  // namespace stunt_test
