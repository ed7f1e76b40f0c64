/*
 * Runs one derby match from scene start to the result panel. At the start it picks the arena
 * record, spawns the player and then the opponents, and holds them frozen until the countdown
 * routine frees them. AICar holds the opponents still in play; when a wreck empties it, the match
 * is won. GameFinished is the gate the other steps share: once it is set the clock stops, no new
 * chaser is picked, and late falls no longer count. Delayed steps run as named routines and
 * invokes, and a name with a running number lets several of a kind run side by side.
 */
#include "modes/derby/DerbyModeIGM.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/TypeTextGirl.h"
#include "menu/hud/UIGamePlay.h"
#include "menu/motions/EffectUpScore.h"
#include "modes/common/FollowTarget.h"
#include "modes/derby/DerbyBar.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "modes/derby/Rocket.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/WaypointRoute.h"
#include "services/ads/AdsManager.h"

namespace {
void show(engine::GameObject* g, bool on) {
    if (g) g->setActive(on);
}
constexpr int kMessageFontSize = 34;
}  // namespace

PlaySession::Rules DerbyModeIGM::derbyRules() {
    return {
        .logTag = "derby",
        .levelNoun = "an arena",
        .fallback = "playing arena 1",
        .qualityWhenRoomy = 5,
        .checkedMusicVolume = 0.8f,
        // Not on the starting card: its PLAY button starts the countdown.
        .backPauses = BackPauses::OncePlaying,
        .extraTimeForVideo = true,
    };
}

DerbyModeIGM::DerbyModeIGM() : DerbyModeIGM(derbyRules()) {}

// Takes the rules as a parameter, so another set than derbyRules can be passed in. The strings
// registered here are independent of the C++ names: renaming a method leaves its registered name
// as it was.
DerbyModeIGM::DerbyModeIGM(Rules rules) : PlaySession(rules) {
    currentLevel = 0;
    operation("RemoveCar", [this](engine::GameObject* c) { RemoveCar(c); });
    operation("MissionFail", [this] { MissionFail(); });
    operation("playerHit", [this] { playerHit(); });
    operation("showCarckPanel", [this] { showCarckPanel(); });
    operation("startSpawnHealthObj", [this] { startSpawnHealthObj(); });
    operation("EarnRocket", [this] { EarnRocket(); });
    operation("StartChasing", [this] { StartChasing(); });
    operation("startTheRace", [this] { startTheRace(); });
    operation("WatchAdsGetRocket", [this] { WatchAdsGetRocket(); });
    operation("ClickButtonRocket", [this] { ClickButtonRocket(); });
    operation("WatchAdsGetRocketPopup", [this] { WatchAdsGetRocketPopup(); });
    operation("CloseRocketPopup", [this] { CloseRocketPopup(); });
    operation("LevelFinished", [this] { LevelFinished(); });
    operation("SpawnHealthNow", [this] { SpawnHealthNow(); });

    levelFields();
    field("startGame", &startGame);
    field("GameFinished", &GameFinished);
    field("TotalChancesleft", &TotalChancesleft);
    field("numberRocket", &numberRocket);
    playerFields();
    field("Trial", &Trial);
    field("currentSkybox", &currentSkybox);
    // Counts live references instead of taking the list's size, because a car destroyed without
    // RemoveCar leaves an empty entry until the next RemoveCar sweeps it out.
    field("carsLeft", [this] {
        int n = 0;
        for (auto& c : AICar) n += c ? 1 : 0;
        return engine::Value(n);
    });
    field("healthStanding", [this] { return engine::Value(healthStanding()); });
    // What a watcher waits for: the crack overlay up, and how many opponents are on fire.
    field("crackShowing", [this] { return engine::Value(CrackPanel && CrackPanel->activeSelf()); });
    // An opponent whose fireSmoke object is missing or inactive counts as not burning.
    field("opponentsBurning", [this] {
        int n = 0;
        for (auto& c : AICar)
            if (auto* ai = c ? c->getComponent<aiDerbyScript>() : nullptr)
                n += ai->fireSmoke && ai->fireSmoke->activeSelf() ? 1 : 0;
        return engine::Value(n);
    });
    field("Player", [this] { return engine::Value(Player.get()); });
}

DerbyModeIGM* DerbyModeIGM::instance() {
    return engine::Instance<DerbyModeIGM>::get();
}

void DerbyModeIGM::awake() {
    engine::Instance<DerbyModeIGM>::offer(this);
}

// The pending invokes and routines use this object, so none may be left to run once it is
// disabled.
void DerbyModeIGM::onDisable() {
    cancelInvoke();
    stopAllRoutines();
}

// Null for a level outside the list, and also for an entry that is itself null, as entry 0 is in
// the builder's records. Callers have to test the result.
LevelDataDerbyModeScript* DerbyModeIGM::record() const {
    if (currentLevel < 0 || currentLevel >= recordCount()) return nullptr;
    return LevlesScript[static_cast<size_t>(currentLevel)];
}

// ---------------------------------------------------------------------------------------------
// Scene start
// ---------------------------------------------------------------------------------------------

void DerbyModeIGM::start() {
    // 1, 2.
    resetPlay();
    // Layer 8 is the cars' and layer 10 the arena's. Passing false turns their collision on,
    // without which cars would drop through the floors.
    engine::Physics::ignoreLayerCollision(8, 10, false);
    // 3 - 7.
    showRandomSky();
    SetControls();
    // The arena comes first, since both spawn steps need the record and the player's start it
    // selects. The player comes before the opponents, because each opponent is given the player as
    // its chase target.
    setEnviornment();
    SpawnPlayerVehicle();
    SpawnOpponentVehicle();
    // 8.
    if (CarsLeftText) CarsLeftText->text = std::to_string(AICar.size());
    if (ChancesLeftText) ChancesLeftText->text = std::to_string(TotalChancesleft);
    // 9, 10.
    HideObjects();
    CheckSound();
    SetValues();
    // 11, 12.
    StartChasing();
    uncoverPlay();
    // 13, 14.
    applyQuality();
    updateRocketText();
    // 15.
    startMusic();
}

void DerbyModeIGM::setEnviornment() {
    // A stored level outside the list would index past the records: play the first arena.
    currentLevel =
        checkedLevel(store().getInt(GameManager::CurrentLevel, 0), recordCount(),
                     [this](int l) { return LevlesScript[static_cast<size_t>(l)] != nullptr; });
    LevelDataDerbyModeScript* rec = record();
    if (!rec) return;
    rec->gameObject().setActive(true);
    // Entry 0 is the player's start; opponent i starts at entry i + 1. playerHit later puts the
    // player back here.
    spawnPoint = rec->spawnPoint.empty() ? nullptr : rec->spawnPoint[0];
    timer = rec->LevelTimer;
    // The floor gets a random material only if there are materials to pick from and the record's
    // index lies within the renderer list; otherwise it keeps the one it has.
    if (!enviornmentMaterial.empty() && rec->enviornmentno >= 0 &&
        rec->enviornmentno < static_cast<int>(enviornmentMeshRenderer.size())) {
        if (auto* r = enviornmentMeshRenderer[static_cast<size_t>(rec->enviornmentno)])
            r->material = enviornmentMaterial[static_cast<size_t>(
                engine::Random::range(0, static_cast<int>(enviornmentMaterial.size())))];
    }
    respawingtime = rec->respawningTime;
    // One empty slot per health spot, with the same index as HealthSpawnPoint, so a slot tells
    // whether its spot is taken.
    healthOnSpot_.assign(rec->HealthSpawnPoint.size(), {});
    showLevelTime();
}

// Holds a car by cutting its control input and locking its position along Z; the other axes stay
// free, so it can still settle on its wheels. Unfreezing clears every constraint on the body, not
// just this one.
void DerbyModeIGM::freeze(engine::GameObject* car, bool frozen) {
    if (!car) return;
    if (auto* cc = car->getComponent<engine::CarController>()) cc->setControlInput(!frozen);
    if (auto* rb = car->getComponent<engine::Rigidbody>())
        rb->setConstraints(frozen ? engine::kFreezePositionZ : engine::kConstraintsNone);
}

void DerbyModeIGM::SpawnPlayerVehicle() {
    if (PlayerVehicles.empty()) return;
    int car = checkedCar(static_cast<int>(PlayerVehicles.size()));
    // Without a spawn point the player starts at the origin, unturned.
    glm::vec3 pos = spawnPoint ? spawnPoint->position() : glm::vec3(0);
    glm::quat rot = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);
    engine::GameObject* p = PlayerVehicles[static_cast<size_t>(car)].instantiate(pos, rot);
    if (!p) return;
    p->setName("Player");
    Player = p;
    if (cameraScript) cameraScript->setTarget(p);
    freeze(p, true);
}

void DerbyModeIGM::SpawnOpponentVehicle() {
    LevelDataDerbyModeScript* rec = record();
    if (!rec) return;
    int n = rec->totalAICars;
    // Sized up front so that panel i belongs to opponent i even when another one is skipped. AICar
    // has no such gaps: if opponent 1 is skipped, opponent 2 sits at index 1 there.
    positionpanel.assign(static_cast<size_t>(std::max(0, n)), {});
    for (int i = 0; i < n; ++i) {
        // The record names the car template for each opponent; past the end of that list the
        // opponent's own number is used.
        int tpl = i < static_cast<int>(rec->opponentCars.size())
                      ? rec->opponentCars[static_cast<size_t>(i)]
                      : i;
        // Four opponents need five spawn points, because the last one, i = 3, starts at entry 4.
        // An opponent without a template or start is logged and left out, and the rest still
        // spawn.
        if (tpl < 0 || tpl >= static_cast<int>(OpponentPlayers.size()) ||
            i + 1 >= static_cast<int>(rec->spawnPoint.size())) {
            engine::logError("derby", "arena {} has no template or start for opponent {}",
                             currentLevel, i);
            continue;
        }
        engine::Transform* at = rec->spawnPoint[static_cast<size_t>(i) + 1];
        engine::GameObject* car =
            OpponentPlayers[static_cast<size_t>(tpl)].instantiate(at->position(), at->rotation());
        if (!car) continue;
        AICar.emplace_back(car);
        if (position.valid()) {
            engine::GameObject* panel =
                position.instantiate(at->position(), glm::quat(1, 0, 0, 0), positionCanvas);
            if (panel) {
                keepMarkerClear(panel);
                panel->setName("PositionPanel " + std::to_string(i));
                positionpanel[static_cast<size_t>(i)] = panel;
                if (auto* ft = panel->getComponent<FollowTarget>()) {
                    // Car and panel are joined here: the car's script gets the panel's health
                    // image, and the panel follows the car while facing cameraObject.
                    if (auto* ai = car->getComponent<aiDerbyScript>())
                        ai->healthImage = ft->HealthImage;
                    ft->setTarget(car);
                    ft->lookat = cameraObject;
                }
            }
        }
        car->setName("opponent Car" + std::to_string(i));
        driveOpponent(car, i);
    }
}

// Sets the opponent off along its own route but already hands it the player as target, so
// chasePlayer later has only to switch the mode. An opponent without a route in the record keeps
// whatever its template has.
void DerbyModeIGM::driveOpponent(engine::GameObject* car, int i) {
    LevelDataDerbyModeScript* rec = record();
    if (auto* d = car->getComponent<engine::AIDriver>(); d && rec) {
        if (i < static_cast<int>(rec->waypoints.size()))
            d->setRoute(rec->waypoints[static_cast<size_t>(i)]);
        d->setMode(engine::AIDriver::Mode::FollowRoute);
        d->setChaseTarget(Player.get());
        d->setDerby(true);
        d->setMaxSpeed(static_cast<float>(rec->Aispeed));
        d->setPassRadius(static_cast<float>(rec->nextwaypoinypassRadius));
    }
    freeze(car, true);
}

void DerbyModeIGM::showOwnControls(bool shown) {
    if (btnRocket) btnRocket->interactable = shown;
}

void DerbyModeIGM::addCarSounds(std::vector<engine::AudioSource*>& out, engine::GameObject* car) {
    if (!car) return;
    for (engine::AudioSource* s : car->getComponentsInChildren<engine::AudioSource>(true))
        out.push_back(s);
}

// Built anew on each call, because the set of cars changes during the match. The first two entries
// are null when the scene has no such sound.
std::vector<engine::AudioSource*> DerbyModeIGM::effectSounds() const {
    std::vector<engine::AudioSource*> out{countdownBeep, startTone};
    addCarSounds(out, Player.get());
    for (auto& c : AICar) addCarSounds(out, c.get());
    return out;
}

void DerbyModeIGM::updateRocketText() {
    if (textNumberRocket) textNumberRocket->text = std::to_string(numberRocket);
}

// ---------------------------------------------------------------------------------------------
// Countdown, frame updates
// ---------------------------------------------------------------------------------------------

void DerbyModeIGM::startTheRace() {
    show(startingPopup, false);
    // A second press does nothing: the routine is running until the moment it sets startGame, so
    // there is no gap in which another countdown could start.
    if (isRoutineRunning("StartingRace") || startGame) return;
    startRoutine("StartingRace", StartingRace());
}

// Counted from the call, "3" shows after 1 s, "2" after 2 s, "1" after 3 s and "START" after 4 s,
// when the cars are freed. startGame follows at 5 s, so the match clock begins one second after
// the cars may move.
engine::Routine DerbyModeIGM::StartingRace() {
    auto say = [this](const char* t) {
        if (StartRaceText) StartRaceText->text = t;
    };
    co_await engine::wait(1);
    say(" 3 ");
    if (countdownBeep) countdownBeep->play();
    co_await engine::wait(1);
    say(" 2 ");
    if (countdownBeep) countdownBeep->play();
    co_await engine::wait(1);
    say(" 1 ");
    if (countdownBeep) countdownBeep->play();
    co_await engine::wait(1);
    say(" START ");
    if (startTone) startTone->play();
    startRace();
    ShowObjects();
    co_await engine::wait(1);
    // Blanks are enough to clear the message: showMessagePlate hides the plate when the text holds
    // nothing but spaces and line breaks.
    say("  ");
    startGame = true;
}

void DerbyModeIGM::startRace() {
    released_ = true;
    freeze(Player.get(), false);
    LevelDataDerbyModeScript* rec = record();
    int n = rec ? rec->totalAICars : 0;
    // Bounded by both counts, since AICar is shorter than totalAICars when an opponent was left
    // out at spawning.
    for (int i = 0; i < n && i < static_cast<int>(AICar.size()); ++i)
        freeze(AICar[static_cast<size_t>(i)].get(), false);
    // The running number gives each spawn run its own name, so runs started close together do not
    // share one.
    startRoutine("SpawnHealthObject" + std::to_string(healthRuns_++), SpawnHealthObject());
}

// Reaches the bar through the panel's FollowTarget and its health image; if a link is missing, the
// panel has no bar to tell and nothing happens. Null boxes are left out of the bar's list.
void DerbyModeIGM::keepMarkerClear(engine::GameObject* panel) const {
    auto* ft = panel ? panel->getComponent<FollowTarget>() : nullptr;
    auto* bar =
        ft && ft->HealthImage ? ft->HealthImage->gameObject().getComponent<DerbyBar>() : nullptr;
    if (!bar) return;
    for (engine::GameObject* box : markersKeepClearOf)
        if (box) bar->keepClearOf.emplace_back(box);
}

void DerbyModeIGM::showMessagePlate() {
    if (!StartRaceBack || !StartRaceText) return;
    const bool saying = StartRaceText->text.find_first_not_of(" \n") != std::string::npos;
    // Touches the object only when its state has to change, as this runs every frame.
    if (StartRaceBack->activeSelf() != saying) StartRaceBack->setActive(saying);
}

void DerbyModeIGM::update() {
    rotateSky();
    showMessagePlate();
    // The clock needs all three: the countdown is over, the arena is timed and the match is
    // undecided.
    if (startGame && useTimer && !GameFinished) countDown();
    handleBackKey();
}

// ---------------------------------------------------------------------------------------------
// Chasing, health pickups
// ---------------------------------------------------------------------------------------------

void DerbyModeIGM::StartChasing() {
    // Every call schedules its own chaser; calls do not replace one another.
    invoke("chasePlayer" + std::to_string(chaseRuns_++), 2.0f, [this] { chasePlayer(); });
}

// Turns one random surviving opponent from its route to chasing the player. Nothing here turns it
// back, and a further call may pick a car that is already chasing.
void DerbyModeIGM::chasePlayer() {
    if (GameFinished) return;
    std::vector<engine::GameObject*> alive;
    for (auto& c : AICar)
        if (c) alive.push_back(c.get());
    if (alive.empty()) return;
    engine::GameObject* car =
        alive[static_cast<size_t>(engine::Random::range(0, static_cast<int>(alive.size())))];
    if (auto* d = car->getComponent<engine::AIDriver>())
        d->setMode(engine::AIDriver::Mode::ChaseTarget);
}

// Places one pickup and ends. The next one needs another run, which startSpawnHealthObj begins.
engine::Routine DerbyModeIGM::SpawnHealthObject() {
    co_await engine::wait(respawingtime);
    SpawnHealthNow();
}

int DerbyModeIGM::healthStanding() const {
    int n = 0;
    // A taken pickup stays in its slot as an inactive object until the next spawn clears it, so a
    // filled slot alone does not mean a standing pickup.
    for (auto& h : healthOnSpot_)
        if (h && h->activeSelf()) ++n;
    return n;
}

engine::GameObject* DerbyModeIGM::SpawnHealthNow() {
    LevelDataDerbyModeScript* rec = record();
    if (!rec || rec->HealthSpawnPoint.empty() || !healthobject.valid()) return nullptr;
    // Keeps the slots already filled and only makes sure there is one for each spot.
    healthOnSpot_.resize(rec->HealthSpawnPoint.size());
    // Pickups that were not taken stay, but never two on one spot: a match left alone would
    // otherwise pile them up without end.
    std::vector<size_t> free;
    for (size_t i = 0; i < healthOnSpot_.size(); ++i) {
        auto& h = healthOnSpot_[i];
        if (h && !h->activeSelf()) {
            engine::GameObject::destroy(h.get());  // taken: its spot is free again
            h.reset();
        }
        if (!h) free.push_back(i);
    }
    if (free.empty()) return nullptr;
    // Picks among the free spots, not all of them: with four spots and pickups standing on 0 and
    // 2, free is {1, 3} and the draw is between those two.
    size_t spot =
        free[static_cast<size_t>(engine::Random::range(0, static_cast<int>(free.size())))];
    engine::Transform* at = rec->HealthSpawnPoint[spot];
    engine::GameObject* g = healthobject.instantiate(at->position(), at->rotation());
    healthOnSpot_[spot] = g;
    return g;
}

void DerbyModeIGM::startSpawnHealthObj() {
    startRoutine("SpawnHealthObject" + std::to_string(healthRuns_++), SpawnHealthObject());
}

// ---------------------------------------------------------------------------------------------
// Wrecks, falls, the end of the match
// ---------------------------------------------------------------------------------------------

void DerbyModeIGM::RemoveCar(engine::GameObject* car) {
    engine::logInfo("derby", "{} wrecked at {:.1f} s left", car ? car->name() : "?", timer);
    // The wrecked car may still exist as an object, so it has to be found by pointer; the sweep
    // for empty entries below would not catch it. A car that is not in the list removes nothing,
    // yet the text and the win test still follow.
    auto it =
        std::find_if(AICar.begin(), AICar.end(),
                     [car](const engine::Ref<engine::GameObject>& c) { return c.get() == car; });
    if (it != AICar.end()) AICar.erase(it);
    // Cars destroyed some other way leave empty entries: they are gone too.
    AICar.erase(std::remove_if(AICar.begin(), AICar.end(),
                               [](const engine::Ref<engine::GameObject>& c) { return !c; }),
                AICar.end());
    if (CarsLeftText) CarsLeftText->text = std::to_string(AICar.size());
    if (StartRaceText) {
        StartRaceText->fontSize = kMessageFontSize;
        StartRaceText->text = "Opponent Destroyed";
    }
    startRoutine("HideText" + std::to_string(hideTextRuns_++), HideText());
    // Tested after both removals, so an entry left by a car destroyed some other way cannot hold
    // back the win.
    if (AICar.empty()) LevelFinished();
}

engine::Routine DerbyModeIGM::HideText() {
    co_await engine::wait(2);
    if (StartRaceText) StartRaceText->text = "";
}

void DerbyModeIGM::LevelFinished() {
    // Set at once although the panel opens 3 s later. In between the clock stands still, playerHit
    // returns early, and so does MissionFail if no opponent is left.
    GameFinished = true;
    if (MissionFailPanel && MissionFailPanel->activeSelf()) MissionFailPanel->setActive(false);
    stopRoutine("ShowMissionFail");  // a later win overrides a loss still on its way
    HideObjects();
    invoke("ShowLevelComplete", 3.0f, [this] { ShowLevelComplete(); });
}

void DerbyModeIGM::ShowLevelComplete() {
    GameFinished = true;
    // Closed again here in case the loss panel came up during the 3 s wait, so that the two
    // results do not show together.
    show(MissionFailPanel, false);
    openLevelComplete();
    CalculatePoints();
    // A trial match shows its points but does not record progress.
    if (!Trial) UnlockNextLevel();
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void DerbyModeIGM::CalculatePoints() {
    // The match's points plus a fixed 500: 320 earned in play show as 820, and as 2460 in the
    // tripled text. This method only reads the store; it saves nothing.
    points = (hud() ? hud()->pointsGamePlay : 0) + 500;
    if (TotalPoints) TotalPoints->text = std::to_string(store().getInt(GameManager::TotalPoint, 0));
    auto countUp = [](engine::Text* t, int to) {
        if (!t) return;
        // The final value is written first, so the text is right even on an object without the
        // counting effect.
        t->text = std::to_string(to);
        if (auto* e = t->gameObject().getComponent<EffectUpScore>())
            e->StartEffect(static_cast<float>(to));
    };
    countUp(currentPoints, points);
    countUp(txtPointsX3, points * 3);
}

void DerbyModeIGM::UnlockNextLevel() {
    recordProgress(GameManager::HighLevelDerby, recordCount());
}

void DerbyModeIGM::playerHit() {
    // A decided match is not lost again by a fall on the way to its result panel.
    if (GameFinished) return;
    // Tested before the count goes down: with 2 chances the first two falls put the player back,
    // leaving 1 and then 0, and the third one loses the match.
    if (TotalChancesleft <= 0) {
        // Has to be set before the call, because MissionFail reads the reason and then clears it.
        failWhy_ = "Out of chances: too many falls.";
        MissionFail();
        return;
    }
    --TotalChancesleft;
    if (engine::GameObject* p = Player.get()) {
        if (auto* rb = p->getComponent<engine::Rigidbody>()) {
            // The speed and spin of the fall would otherwise carry on at the start position.
            rb->setVelocity({0, 0, 0});
            rb->setAngularVelocity({0, 0, 0});
        }
        if (spawnPoint) {
            p->transform().setPosition(spawnPoint->position());
            p->transform().setRotation(spawnPoint->rotation());
        }
    }
    if (ChancesLeftText) ChancesLeftText->text = std::to_string(TotalChancesleft);
}

void DerbyModeIGM::MissionFail() {
    // A match won (every opponent wrecked, the panel on its way) is not lost by a knock on a
    // hazard in the seconds before the panel opens.
    if (GameFinished && AICar.empty()) return;
    // The panel says how the match was lost.
    if (LevelFailInfo) LevelFailInfo->text = failWhy_.empty() ? "Your car was wrecked." : failWhy_;
    // Cleared after use, so a later loss that gives no reason falls back to the wreck text.
    failWhy_.clear();
    if (StartRaceText) {
        StartRaceText->fontSize = kMessageFontSize;
        StartRaceText->color = {1, 0, 0, 1};
        StartRaceText->text = "Vehicle Destroyed";
    }
    startRoutine("HideText" + std::to_string(hideTextRuns_++), HideText());
    // The name is fixed, without a running number, because LevelFinished stops this routine by it.
    // Its 1.5 s wait is the time in which a win can still take over.
    startRoutine("ShowMissionFail", ShowMissionFail());
    HideObjects();
    GameFinished = true;
    LevelFail();
}

engine::Routine DerbyModeIGM::ShowMissionFail() {
    co_await engine::wait(1.5);
    show(MissionFailPanel, true);
}

void DerbyModeIGM::showCarckPanel() {
    show(CrackPanel, true);
    invoke("HideCrackPanel", 1.0f, [this] { HideCrackPanel(); });
}

void DerbyModeIGM::HideCrackPanel() {
    show(CrackPanel, false);
}

// ---------------------------------------------------------------------------------------------
// Rockets
// ---------------------------------------------------------------------------------------------

engine::GameObject* DerbyModeIGM::GetCarAITarget() const {
    engine::GameObject* best = nullptr;
    int bestHealth = 0;
    for (auto& c : AICar) {
        engine::GameObject* car = c.get();
        if (!car) continue;
        auto* ai = car->getComponent<aiDerbyScript>();
        int h = ai ? ai->Health : 100;
        // The weakest opponent is the target, and on a tie the earlier one stays: of 60, 35 and 35
        // the second car is chosen. A car without the script counts as 100.
        if (!best || h < bestHealth) {
            best = car;
            bestHealth = h;
        }
    }
    return best;
}

void DerbyModeIGM::ClickButtonRocket() {
    engine::GameObject* target = GetCarAITarget();
    // With no rocket, no opponent or no player there is nothing to fire, and the press opens the
    // rocket card instead.
    if (numberRocket <= 0 || !target || !Player) {
        OpenRocketPopup();
        return;
    }
    --numberRocket;
    updateRocketText();
    engine::GameObject* r = rocketTemplate.valid()
                                ? rocketTemplate.instantiate(Player->transform().position())
                                : nullptr;
    // range(0, 2) yields 0 or 1, so the flag passed to SetUp is true about half the time.
    if (auto* rocket = r ? r->getComponent<Rocket>() : nullptr)
        rocket->SetUp(target, engine::Random::range(0, 2) == 0);
}

void DerbyModeIGM::WatchAdsGetRocket() {
    // The reward may arrive after this object is gone. The callback holds a Ref, which is then
    // empty, where a plain pointer would dangle.
    engine::Ref<DerbyModeIGM> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
            if (self) self->WatchAdsGetRocketSuccess();
        });
}

// The reward taken on the starting card: two rockets, and the countdown begins. If it is already
// running or over, startTheRace leaves it alone.
void DerbyModeIGM::WatchAdsGetRocketSuccess() {
    numberRocket += 2;
    updateRocketText();
    show(startingPopup, false);
    startTheRace();
}

void DerbyModeIGM::WatchAdsGetRocketPopup() {
    engine::Ref<DerbyModeIGM> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
            if (self) self->WatchAdsGetRocketPopupSuccess();
        });
}

// The reward taken on the rocket card during play: two rockets as well, but here the stopped match
// goes on through CloseRocketPopup.
void DerbyModeIGM::WatchAdsGetRocketPopupSuccess() {
    numberRocket += 2;
    updateRocketText();
    CloseRocketPopup();
}

void DerbyModeIGM::OpenRocketPopup() {
    if (!popRocket || popRocket->activeSelf()) return;
    // The card's dimmer covers the pedals: the match waits for the player, as under every
    // other card.
    show(popRocket, true);
    HideObjects();
    // The time scale is global and stays 0 after this, so closing the card has to go through
    // CloseRocketPopup, which sets it back.
    engine::Time::setTimeScale(0);
    rocketCardStopped_ = true;
}

void DerbyModeIGM::CloseRocketPopup() {
    if (!popRocket || !popRocket->activeSelf()) return;
    show(popRocket, false);
    // Only what the card stopped goes on: not a match decided meanwhile, a pause panel over the
    // card, or a card shown some other way before the start.
    const bool stopped = rocketCardStopped_;
    // Cleared before the early return, so this stop is used up by one close. When a pause panel is
    // open as well, time stays at 0 under it.
    rocketCardStopped_ = false;
    if (!stopped || GameFinished || (pausePanel && pausePanel->activeSelf())) return;
    engine::Time::setTimeScale(1);
    ShowObjects();
}

// Sends the rocket card to its own close, which also restarts time; other popups take the base
// class's way.
void DerbyModeIGM::closeOwnPopup(engine::GameObject* popup) {
    if (popup == popRocket)
        CloseRocketPopup();
    else
        PlaySession::closeOwnPopup(popup);
}

void DerbyModeIGM::EarnRocket() {
    ++numberRocket;
    updateRocketText();
}
