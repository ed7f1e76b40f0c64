#pragma once
// One play session of any mode on a bare scene: the real controller (stunt, race, derby or the
// online arena) with no level, no car and no overlay, and only the scene references the shared
// rules work on - the pause panel, one in-play control, the music, click and back sources, the
// mode's sound effects, a popup of the mode's own, the timer box and the result panels (and, where
// a test asks, the in-game overlay with the real result panels). Around it the ad placements and a
// video service that finishes every video, on an in-memory store.
#include <string>

#include "common/GameFixture.h"
#include "menu/hud/InGameHud.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/arena/DerbyModeOnlineManager.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/PlaySession.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/common/TimeFinished.h"
#include "modes/derby/DerbyModeIGM.h"
#include "modes/race/RaceModeIGM.h"
#include "modes/stunt/IngameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarSettings.h"
#include "services/ads/AdsManager.h"

enum class PlayMode { Stunt, Race, Derby, Arena };

inline const char* modeName(PlayMode m) {
    switch (m) {
        case PlayMode::Stunt:
            return "stunt";
        case PlayMode::Race:
            return "race";
        case PlayMode::Derby:
            return "derby";
        case PlayMode::Arena:
            return "arena";
    }
    return "?";
}

constexpr PlayMode kEveryMode[] = {PlayMode::Stunt, PlayMode::Race, PlayMode::Derby,
                                   PlayMode::Arena};

class SessionFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        video->initialized = true;
        device->setInternet(true);
        engine::GameObject::create("AdsManager")->addComponent<AdsManager>();
        frames(1);
        engine::SceneManager::registerScene(1, "MainMenu", [](engine::Scene&) {});
        engine::SceneManager::registerScene(2, "Play", [this](engine::Scene& s) { build(s); });
    }
    void clearWorld() override {
        GameFixture::clearWorld();
        engine::CarSettings::reset();
        engine::Input::reset();
    }

    // Opens the bare play scene of `m` and lets it start.
    void open(PlayMode m) {
        mode = m;
        ASSERT_TRUE(engine::SceneManager::loadScene("Play"));
        frames(2);
        ASSERT_NE(session, nullptr);
    }
    // What the mode's own controller is, when the test needs it.
    IngameManager* stunt() const { return dynamic_cast<IngameManager*>(session); }
    RaceModeIGM* race() const { return dynamic_cast<RaceModeIGM*>(session); }
    DerbyModeIGM* derby() const { return dynamic_cast<DerbyModeIGM*>(session); }

    // Lets the player go as the mode does: the intro skipped, the lights or the countdown over.
    void letGo() {
        switch (mode) {
            case PlayMode::Stunt:
                stunt()->SkipBtn();
                break;
            case PlayMode::Race:
                race()->startRace();
                break;
            case PlayMode::Derby:
            case PlayMode::Arena:
                derby()->startRace();
                derby()->startGame = true;
                break;
        }
        session->timer = 120;  // the bare scene has no level to give it its time
        session->useTimer = true;
    }
    // One press of the device Back key, seen for one frame as the window feeds it.
    static void back() {
        engine::Input::beginFrame();
        engine::Input::pressBack();
        frames(1);
        engine::Input::beginFrame();
    }
    bool paused() const { return session->pausePanel->activeSelf(); }
    bool controlsShown() const { return session->OptionalItems[0]->activeSelf(); }

    PlayMode mode = PlayMode::Stunt;
    // Set before open(): the scene gets the real in-game overlay (lives, the rating popup, ...).
    bool withOverlay = false;
    menu::InGameHud hud;
    results::ResultPanels panels;  // with the overlay
    PlaySession* session = nullptr;
    engine::GameObject* ownPopup = nullptr;     // stunt: the old-car notice; derby: the rockets
    std::vector<engine::AudioSource*> effects;  // the mode's sound effects

  private:
    void build(engine::Scene& scene) {
        engine::GameObject* root = scene.createObject("Controller");
        switch (mode) {
            case PlayMode::Stunt:
                session = root->addComponent<IngameManager>();
                break;
            case PlayMode::Race:
                session = root->addComponent<RaceModeIGM>();
                break;
            case PlayMode::Derby:
                session = root->addComponent<DerbyModeIGM>();
                break;
            case PlayMode::Arena:
                session = root->addComponent<DerbyModeOnlineManager>();
                break;
        }
        auto hidden = [&](const char* name) {
            engine::GameObject* g = scene.createObject(name);
            g->setActive(false);
            return g;
        };
        auto sound = [&](const char* name) {
            auto* s = scene.createObject(name)->addComponent<engine::AudioSource>();
            s->clip = std::make_shared<engine::AudioClip>(name, 0.5f);
            return s;
        };
        session->pausePanel = hidden("PausePanel");
        session->OptionalItems = {scene.createObject("Controls")};
        session->loadingScreen = hidden("Loading");
        session->BackGroundMusic = sound("Music");
        session->ButtonClickSound = sound("Click");
        session->ButtonBackSound = sound("BackClick");
        session->TimeShow = scene.createObject("Timer")->addComponent<engine::Text>();
        session->MissionCompletePanel = hidden("MissionCompletePanel");
        session->MissionCompletePanel->addComponent<MissionComplete>();
        session->timeFinishedPanel = hidden("timeFinishedPanel");
        // Races grant extra time at once, and their time-up panel counts with a MissionComplete.
        if (mode == PlayMode::Race)
            session->timeFinishedPanel->addComponent<MissionComplete>();
        else
            session->timeFinishedPanel->addComponent<TimeFinished>();
        session->buttonBot1 = scene.createObject("buttonBot1");
        session->buttonBot2 = hidden("buttonBot2");
        effects.clear();
        ownPopup = nullptr;
        if (auto* s = stunt()) ownPopup = s->oldCarShowDialogue = hidden("oldCarShowDialogue");
        if (auto* d = derby()) {
            ownPopup = d->popRocket = hidden("popRocket");
            effects.push_back(d->countdownBeep = sound("CountdownBeep"));
            effects.push_back(d->startTone = sound("StartTone"));
        }
        if (auto* a = dynamic_cast<DerbyModeOnlineManager*>(session))
            effects.push_back(a->WarningSound = sound("WarningSound"));
        hud = {};
        panels = {};
        if (withOverlay) {
            engine::GameObject* canvas = scene.createObject("Canvas");
            canvas->addComponent<engine::Canvas>();
            canvas->addComponent<engine::RectTransform>()->stretch();
            hud = menu::buildInGameHud(canvas);
            // And the real result panels, wired to the controller and the overlay.
            panels = results::buildResultPanels(canvas, session, &hud);
            session->useResultPanels(panels);
        }
    }
};
