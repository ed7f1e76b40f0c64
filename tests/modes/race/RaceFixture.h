#pragma once
// The real race scene "SecondMode" (and its try-out "SecondModeTrial"), built as the game builds
// it (the play-scene builder's camera, sounds, coin player, keyboard navigation, overlay, pause
// panel and result panels; the race's opponents, ghost volume, race order and starting lights)
// on small levels: five level records built by the real level builder from one short straight
// course (a 420 m sprint, 14 m wide, three opponents, two coins; a test may swap in another
// course). Around it: the game manager and the ad placements on an in-memory store, a scripted
// device and video service.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "core/GameManager.h"
#include "core/Mode.h"
#include "menu/hud/InGameHud.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/race/AiData.h"
#include "modes/race/FinishLine.h"
#include "modes/race/LevelDataRaceModeScript.h"
#include "modes/race/OpponentFollow.h"
#include "modes/race/PlayerRaceScript.h"
#include "modes/race/RaceLevelBuilder.h"
#include "modes/race/RaceLevelFile.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/PlaySceneBuilder.h"
#include "scenes/RaceScene.h"
#include "services/ads/AdsManager.h"
#include "ui/WidgetKit.h"

namespace race_test {

constexpr int kLevels = 5;

// The fixture's usual course.
inline RaceLevel sprint(int n) {
    RaceLevel lv;
    lv.levelNumber = n;
    lv.name = "Sprint";
    lv.LevelTimer = 90;
    lv.circuit = false;
    TrackPiece straight;
    straight.kind = TrackPieceKind::Straight;
    straight.length = 420;
    straight.width = 14;
    lv.track.start = {0, 0.05f, 0};
    lv.track.pieces = {straight};
    lv.gridDistance = 40;
    lv.opponents = {{110, -2, 0.9f}, {115, 2, 0.9f}, {120, 0, 0.9f}};
    lv.finishDistance = 400;
    lv.coins = {{120, 0}, {250, 0}};
    return lv;
}

class RaceTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::seed(99);
        video->initialized = true;
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        ads = engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        frames(1);
        engine::SceneManager::registerScene(1, "MainMenu", [](engine::Scene&) {});
        engine::SceneManager::registerScene(3, "SecondMode",
                                            [this](engine::Scene& s) { build(s, false); });
        engine::SceneManager::registerScene(4, "SecondModeTrial",
                                            [this](engine::Scene& s) { build(s, true); });
    }
    void clearWorld() override {
        GameFixture::clearWorld();
        engine::Physics::resetLayerCollisions();
        engine::Physics::resetWorld();
        engine::CarInput::clear();
        engine::CarSettings::reset();
    }

    // Loads the race `level` in car `car` and runs the scene's first frames.
    void play(int level, int car = 9, const char* scene = "SecondMode") {
        store().setInt(GameManager::CurrentLevel, level);
        store().setInt("SelectedVehicle", car);
        manager->currentMode = Mode::Racing;
        ASSERT_TRUE(engine::SceneManager::loadScene(scene));
        frames(2);
        ASSERT_NE(race, nullptr);
    }
    // Runs the game until the lights are green.
    void toGreen() {
        for (int i = 0; i < 400 && !race->raceStarted; ++i) frames(1);
        ASSERT_TRUE(race->raceStarted)
            << "time scale " << engine::Time::timeScale() << " at " << engine::Time::time();
    }
    LevelDataRaceModeScript* record() const { return race->currentRecord(); }
    engine::GameObject* part(const std::string& path) const {
        return record()->gameObject().findChild(path);
    }
    engine::Rigidbody* body(engine::GameObject* car) const {
        return car ? car->getComponent<engine::Rigidbody>() : nullptr;
    }
    PlayerRaceScript* playerScript() const {
        return race->Player ? race->Player->getComponent<PlayerRaceScript>() : nullptr;
    }
    FinishLine* finishLine() const {
        engine::GameObject* f = part("Finish");
        return f ? f->getComponent<FinishLine>() : nullptr;
    }
    // Puts `car` into the level's volume at `path` and lets the physics report it.
    void driveInto(engine::GameObject* car, const std::string& path) {
        engine::GameObject* box = part(path);
        ASSERT_NE(box, nullptr) << path;
        moveTo(car, box->transform().position());
        frames(2);
    }
    void moveTo(engine::GameObject* car, glm::vec3 to) {
        car->transform().setPosition(to);
        if (auto* rb = body(car)) rb->setVelocity({0, 0, 0});
    }
    // Index of `car` in the race order (0 = the player), -1 when it is not in the race.
    int carIndex(const engine::GameObject* car) const {
        if (car == race->Player) return 0;
        for (size_t i = 0; i < race->AICar.size(); ++i)
            if (race->AICar[i] == car) return static_cast<int>(i) + 1;
        return -1;
    }
    // Carries `car` along the race order's line, two points a frame (the order follows a car
    // point by point, as it drives), from where the order has it to the point nearest `to`
    // metres of course distance, forwards or backwards.
    void carryAlong(engine::GameObject* car, float to) {
        const LevelDataRaceModeScript* rec = record();
        ASSERT_FALSE(rec->line.empty());
        int c = carIndex(car);
        ASSERT_GE(c, 0);
        auto indexOf = [&](float d) {
            size_t best = 0;
            for (size_t i = 0; i < rec->lineDistance.size(); ++i)
                if (std::abs(rec->lineDistance[i] - d) < std::abs(rec->lineDistance[best] - d))
                    best = i;
            return static_cast<int>(best);
        };
        int from = indexOf(race->progressOf(c)), end = indexOf(to);
        int step = end >= from ? 2 : -2;
        for (int i = from;; i += step) {
            if ((step > 0 && i > end) || (step < 0 && i < end)) i = end;
            moveTo(car, rec->line[static_cast<size_t>(i)] + glm::vec3(0, 1.0f, 0));
            frames(1);
            if (i == end) break;
        }
    }
    // Carries `car` round the course to just short of the finish, as if it had raced there.
    void raceCourse(engine::GameObject* car) { carryAlong(car, record()->finishDistance - 6.0f); }

    // The course every record of the scene is built from.
    std::function<RaceLevel(int)> course = sprint;

    GameManager* manager = nullptr;
    AdsManager* ads = nullptr;
    RaceModeIGM* race = nullptr;
    menu::InGameHud hud;
    results::ResultPanels panels;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* ghost = nullptr;

  private:
    // The real race scene, on the fixture's levels.
    void build(engine::Scene& scene, bool trial) {
        PlayScene play = scenes::buildRaceSceneWith(scene, trial, [this](engine::Scene& s) {
            std::vector<LevelDataRaceModeScript*> records{nullptr};
            for (int n = 1; n <= kLevels; ++n)
                records.push_back(
                    RaceLevelBuilder::build(course(n), s)->getComponent<LevelDataRaceModeScript>());
            return records;
        });
        race = scene.find("RaceModeIGM")->getComponent<RaceModeIGM>();
        ghost = scene.find("OpponentFollow");
        hud = play.hud;
        panels = play.results;
        pausePanel = play.pausePanel;
    }
};

}  // namespace race_test
