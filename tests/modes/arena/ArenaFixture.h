#pragma once
// The online arena as the game builds it: the real "DerbyModeOnline" scene (its arena file, the
// derby car templates, the overlay, the board and the result panel), with a scripted device and
// video service, the game manager and the ad placements around it, all on an in-memory store.
// The cars stay frozen at their starts until the countdown, so contacts and zone crossings are
// handed to the car scripts as the physics would report them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/PlayWorldFixture.h"
#include "core/GameManager.h"
#include "menu/hud/ProfileCar.h"
#include "modes/arena/AIDerbyOnlineScript.h"
#include "modes/arena/DerbyModeOnlineManager.h"
#include "modes/arena/PlayerDerbyOnlineScript.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "platform/ads/VideoAdService.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarInput.h"
#include "platform/vehicle/CarSettings.h"
#include "scenes/ArenaScene.h"
#include "services/ads/AdsManager.h"

namespace arena_test {

class ArenaFixture : public PlayWorldFixture {
  protected:
    void SetUp() override {
        startWorld(7);
        engine::SceneManager::registerScene(7, "DerbyModeOnline", scenes::buildOnlineArenaScene);
        // The same arena with a shorter match, as a level record of 120 s would give.
        engine::SceneManager::registerScene(8, "DerbyModeOnlineShort", [](engine::Scene& s) {
            scenes::buildOnlineArenaScene(s);
            if (auto* m = s.find("DerbyModeOnlineManager"))
                m->getComponent<DerbyModeOnlineManager>()->LevlesScript.back()->LevelTimer = 120;
        });
    }

    // Opens the arena; the scene's first frames have run, the opponents are not spawned yet.
    void open(bool online = true, const char* scene = "DerbyModeOnline") {
        device->setInternet(online);
        manager->currentMode = Mode::Derby;
        ASSERT_TRUE(engine::SceneManager::loadScene(scene));
        frames(2);
        gm = DerbyModeOnlineManager::instance();
        ASSERT_NE(gm, nullptr);
    }
    // Opened and every opponent spawned (the overlay goes 8.5 s in).
    void spawned() {
        open();
        seconds(8.6);
        refresh();
        ASSERT_EQ(opponents.size(), 5u);
    }
    // Through the countdown: cars released, timer running.
    void startMatch() {
        gm->startTheRace();
        seconds(5.05);
        ASSERT_TRUE(gm->startGame);
    }
    void refresh() {
        opponents.clear();
        for (auto& c : gm->AICar) opponents.push_back(c.get());
    }

    AIDerbyOnlineScript* opponent(int i) const {
        if (i >= static_cast<int>(opponents.size()) || !opponents[static_cast<size_t>(i)])
            return nullptr;
        return opponents[static_cast<size_t>(i)]->getComponent<AIDerbyOnlineScript>();
    }
    PlayerDerbyOnlineScript* player() const {
        return gm->Player ? gm->Player->getComponent<PlayerDerbyOnlineScript>() : nullptr;
    }
    engine::Collider& zone() const { return *gm->boxWarning->getComponent<engine::Collider>(); }

    static engine::Collider* bodyOf(engine::GameObject* car) {
        engine::GameObject* b = car ? car->findChild("Body") : nullptr;
        return b ? b->getComponent<engine::Collider>() : nullptr;
    }
    // A contact as the physics would report it from `other`'s body at that speed.
    static engine::Collision contact(engine::GameObject* other, float speed) {
        engine::Collision c;
        c.collider = bodyOf(other);
        c.gameObject = c.collider ? &c.collider->gameObject() : other;
        c.relativeVelocity = {0, 0, speed};
        c.contacts.push_back({other->transform().position(), {0, 0, 1}});
        return c;
    }
    // A contact that starts and, after a pause long enough to be a new one, has ended.
    static void ram(aiDerbyScript* hit, engine::GameObject* by, float speed) {
        hit->onCollisionEnter(contact(by, speed));
        hit->onCollisionExit(contact(by, 0));
        seconds(0.5);
    }

    // The board from top to bottom as card numbers (0 the player's).
    std::vector<int> boardOrder() const {
        std::vector<int> out;
        for (auto& child : gm->profileCarParentGamePlay->children())
            if (auto* p = child->getComponent<ProfileCar>()) out.push_back(p->idCar);
        return out;
    }
    ProfileCar* card(int id) const {
        return gm->listProfileCarGamePlay[static_cast<size_t>(id)]->getComponent<ProfileCar>();
    }
    std::string centre() const { return gm->StartRaceText ? gm->StartRaceText->text : "?"; }
    static int countOn(engine::GameObject* g, bool body) {
        return body ? static_cast<int>(g->getComponents<engine::Rigidbody>().size())
                    : static_cast<int>(g->getComponents<engine::Collider>().size());
    }

    DerbyModeOnlineManager* gm = nullptr;
    std::vector<engine::GameObject*> opponents;  // filled by refresh()
};

}  // namespace arena_test
