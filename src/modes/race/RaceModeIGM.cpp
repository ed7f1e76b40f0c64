/*
 * Runs a race from the grid to the result panel. start() turns on the stored level, places the
 * cars held along Z and starts the lights routine; at green startRace() frees the cars, wakes the
 * opponents' drivers and starts the clock. Each frame update() counts down and works out the
 * player's place from how far the cars have come along the level's line. CheckPosition() takes the
 * finish crossings and decides on win or loss. The per-car lists share one numbering, the player
 * first and then the opponents, and GameFinished stops the countdown and respawns.
 */
#include "modes/race/RaceModeIGM.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/TypeTextGirl.h"
#include "menu/hud/UIGamePlay.h"
#include "menu/motions/EffectUpScore.h"
#include "modes/common/MissionComplete.h"
#include "modes/race/FinishBrake.h"
#include "modes/race/LevelDataRaceModeScript.h"
#include "modes/race/OpponentPace.h"
#include "modes/race/OpponentTouch.h"
#include "modes/race/PlayerRaceScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "services/ads/AdsManager.h"

RaceModeIGM::RaceModeIGM() : PlaySession(raceRules()) {
    // The player's car crossing the line with `position` opponents across before it.
    operation("CheckPosition", [this](int position) { CheckPosition(position, 0, Player); });
    operation("LifeLost", [this] { LifeLost(); });
    operation("ExtraLifeSuccess", [this] { ExtraLifeSuccess(); });
    operation("LevelFailLives", [this] { LevelFailLives(); });
    operation("ResetCar", [this] { ResetCar(); });
    operation("SkipBtn", [this] { SkipBtn(); });
    operation("ShowLevelComplete", [this] { ShowLevelComplete(); });

    levelFields();
    field("GameFinished", &GameFinished);
    playerFields();
    field("Trial", &Trial);
    field("currentSkybox", &currentSkybox);
    field("raceStarted", &raceStarted);
    field("playerPosition", &playerPosition);
    field("totalAICars", [this] { return engine::Value(static_cast<int>(AICar.size())); });
    field("Player", [this] { return engine::Value(Player); });
}

RaceModeIGM::~RaceModeIGM() = default;

PlaySession::Rules RaceModeIGM::raceRules() {
    // Designated initialisers must keep the order in which Rules declares its members, so a new
    // entry goes in its declared place.
    return {
        .logTag = "race",
        .levelNoun = "a race",
        .fallback = "racing level 1",
        .qualityWhenRoomy = 5,
        .checkedMusicVolume = 0.5f,
        // Before green the in-play controls stay hidden: the lights show them.
        .resumeWaitsForPlay = true,
        .backPauses = BackPauses::FromTheGrid,
        // Races grant the extra time at once, without a video.
        .extraTimeForVideo = false,
        .pauseAdMarkers = true,
    };
}

RaceModeIGM* RaceModeIGM::instance() {
    return engine::Instance<RaceModeIGM>::get();
}

LevelDataRaceModeScript* RaceModeIGM::currentRecord() const {
    if (currentLevel < 0 || currentLevel >= recordCount()) return nullptr;
    return LevlesScript[static_cast<size_t>(currentLevel)];
}

void RaceModeIGM::awake() {
    // Done in awake() so that the manager can be found by the time other components look it up in
    // start(), as PlayerRaceScript does.
    engine::Instance<RaceModeIGM>::offer(this);
    LevelController::setActive(this, *this);
}

void RaceModeIGM::onDisable() {
    // A lights routine left waiting could otherwise go on to release the cars after this component
    // is disabled.
    cancelInvoke();
    stopAllRoutines();
}

// ---------------------------------------------------------------------------------------------
// Scene start
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::start() {
    // 1. Race cars pass through each other until a derby switches the pair back on.
    engine::Physics::ignoreLayerCollision(kPlayerLayer, kOpponentLayer, true);
    // 2, 3, 4.
    resetPlay();
    showRandomSky();
    SetControls();
    // 5 – 7.
    setEnviornment();
    // Needs the record and spawn point chosen just above. The opponents come after the player, as
    // the race order worked out at the end of their spawning reads the player's car too.
    SpawnPlayerVehicle();
    SpawnOpponentVehicle();
    // 8.
    startRoutine("StartingLights", StartingLights());
    // 9, 10.
    HideObjects();
    CheckSound();
    SetValues();
    uncoverPlay();
    // 11, 12.
    applyQuality();
    startMusic();
}

void RaceModeIGM::setEnviornment() {
    // The try-out reads the stored level too: the menu stores its level, and Next goes on.
    int stored = store().getInt(GameManager::CurrentLevel, 0);
    // A stored level outside the list would index past the records: race the first instead.
    currentLevel = checkedLevel(stored, recordCount(), [this](int l) {
        return LevlesScript[static_cast<size_t>(l)] != nullptr;
    });
    LevelDataRaceModeScript* rec = currentRecord();
    if (!rec) return;
    // Level objects are built inactive, so this is what brings the chosen level's track into the
    // scene.
    rec->gameObject().setActive(true);
    spawnPoint = rec->spawnPoint.empty() ? nullptr : rec->spawnPoint[0];
    timer = rec->LevelTimer;
    showLevelTime();
}

void RaceModeIGM::SpawnPlayerVehicle() {
    if (PlayerVehicles.empty()) return;
    int car = checkedCar(static_cast<int>(PlayerVehicles.size()));
    glm::vec3 pos = spawnPoint ? spawnPoint->position() : glm::vec3(0);
    glm::quat rot = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);
    Player = PlayerVehicles[static_cast<size_t>(car)].instantiate(pos, rot);
    if (!Player) return;
    Player->setTag("Player");
    engine::Physics::setLayerRecursively(*Player, kPlayerLayer);
    // Added just when missing: two of them would each answer the same trigger and could take two
    // lives.
    if (!Player->getComponent<PlayerRaceScript>()) Player->addComponent<PlayerRaceScript>();
    if (cameraScript) {
        cameraScript->setTarget(Player);
        // Behind the car from the first picture, not inside it.
        cameraScript->snap();
    }
    // Holds the car on the grid, which faces along Z, while leaving it free to settle on its
    // wheels; startRace() lifts the hold.
    if (auto* rb = Player->getComponent<engine::Rigidbody>())
        rb->setConstraints(engine::kFreezePositionZ);
}

void RaceModeIGM::SpawnOpponentVehicle() {
    AICar.clear();
    LevelDataRaceModeScript* rec = currentRecord();
    if (!rec) return;
    int n = rec->totalAICars;
    // The level must carry a grid slot and a route for each opponent, and the scene a template;
    // race with as many as fit rather than index past the lists.
    int fit = std::min({n, static_cast<int>(rec->spawnPoint.size()) - 1,
                        static_cast<int>(rec->waypoints.size()),
                        static_cast<int>(OpponentPlayers.size())});
    if (fit < n)
        engine::logError("race", "level {} has {} opponents but room for {}; racing {}",
                         currentLevel, n, std::max(0, fit), std::max(0, fit));
    // Spawn point 0 is the player's, so car i takes point i but template, route and speed i - 1.
    // With 5 opponents and 5 points, fit is 4 at most; with no points it is -1 and the loop does
    // not run.
    for (int i = 1; i <= fit; ++i) {
        engine::Transform* at = rec->spawnPoint[static_cast<size_t>(i)];
        engine::GameObject* car =
            OpponentPlayers[static_cast<size_t>(i - 1)].instantiate(at->position(), at->rotation());
        if (!car) continue;
        car->setName("opponent Car" + std::to_string(i - 1));
        car->setTag("opponent");
        engine::Physics::setLayerRecursively(*car, kOpponentLayer);
        AICar.push_back(car);
        if (auto* ai = car->getComponent<engine::AIDriver>()) {
            ai->setRoute(rec->waypoints[static_cast<size_t>(i - 1)]);
            if (static_cast<size_t>(i - 1) < rec->opponentSpeeds.size())
                ai->setMaxSpeed(rec->opponentSpeeds[static_cast<size_t>(i - 1)]);
            ai->setPassRadius(6.0f);
            // Driving against the grid's hold would count as stuck: the driver waits for green.
            ai->setEnabled(false);
            auto* pace = car->getComponent<OpponentPace>();
            if (!pace) pace = car->addComponent<OpponentPace>();
            // Read back after setMaxSpeed, so the pace gets the level's speed or, where the record
            // has none, the driver's own.
            pace->topSpeed = ai->maxSpeed();
            if (static_cast<size_t>(i - 1) < rec->routeSpeeds.size())
                pace->speeds = rec->routeSpeeds[static_cast<size_t>(i - 1)];
        }
        if (auto* rb = car->getComponent<engine::Rigidbody>())
            rb->setConstraints(engine::kFreezePositionZ);
        // Cars on these layers pass through each other: the player feels an opponent through a
        // volume that rides with it.
        engine::GameObject* touch =
            gameObject().scene().createObject("OpponentTouch" + std::to_string(i - 1));
        // The same tag as the car: PlayerRaceScript shows the crack overlay when the player enters
        // a trigger with this tag.
        touch->setTag("opponent");
        touch->transform().setPosition(at->position());
        touch->addComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.6f, 4.2f))->setTrigger(true);
        touch->addComponent<OpponentTouch>()->car.reset(car);
    }
    // The race order starts from the grid.
    progress_.assign(AICar.size() + 1, 0.0f);
    // Index 0 is the player and index c the opponent AICar[c - 1], as in carAt(). In finished_, 0
    // means still racing.
    nearest_.assign(AICar.size() + 1, 0);
    finished_.assign(AICar.size() + 1, 0);
    for (size_t c = 0; c < progress_.size() && c < rec->startDistance.size(); ++c) {
        progress_[c] = rec->startDistance[c];
        // First line point at or past the start: with points at 0, 5 and 10 m, a car at 7 m gets
        // index 2. This needs lineDistance in rising order.
        auto it =
            std::lower_bound(rec->lineDistance.begin(), rec->lineDistance.end(), progress_[c]);
        nearest_[c] = static_cast<int>(std::distance(rec->lineDistance.begin(), it));
    }
    updateRaceOrder();
}

engine::Routine RaceModeIGM::StartingLights() {
    co_await engine::wait(kLightsShown);
    if (LightsPanel) LightsPanel->setActive(true);
    // Both times count from the start of the routine, so the wait is their difference.
    co_await engine::wait(kFirstRed - kLightsShown);
    for (size_t i = 0; i < 3; ++i) {
        if (i < Lights.size() && Lights[i]) Lights[i]->sprite = RedLight;
        // The wait runs even where a lamp is missing, so green comes three seconds after the first
        // red however many lamps are set.
        co_await engine::wait(1.0f);
    }
    for (auto* l : Lights)
        if (l) l->sprite = GreenLight;
    startRace();
    ShowObjects();
    co_await engine::wait(1.0f);
    if (LightsPanel)
        if (auto* anim = LightsPanel->getComponent<engine::Animator>())
            anim->setBool("SlideDown", false);
    co_await engine::wait(1.2f);
    if (LightsPanel) LightsPanel->setActive(false);
}

void RaceModeIGM::startRace() {
    raceStarted = true;
    // The race time is counted from green: there is no intro to skip.
    useTimer = true;
    for (int i = 0; i < carCount(); ++i)
        if (engine::GameObject* car = carAt(i))
            if (auto* rb = car->getComponent<engine::Rigidbody>())
                rb->setConstraints(engine::kConstraintsNone);
    for (auto* car : AICar)
        if (auto* ai = car ? car->getComponent<engine::AIDriver>() : nullptr) ai->setEnabled(true);
}

engine::GameObject* RaceModeIGM::carAt(int i) const {
    // i must not be negative; past the last opponent the answer is null.
    if (i == 0) return Player;
    return i - 1 < static_cast<int>(AICar.size()) ? AICar[static_cast<size_t>(i - 1)] : nullptr;
}

// Hands the view to the follow camera: the camera object leaves its parent and the record's own
// camera position is switched off. The clock starts here as well.
void RaceModeIGM::SkipBtn() {
    if (cameraObject) cameraObject->setParent(nullptr);
    if (SkipButton) SkipButton->setActive(false);
    ShowObjects();
    if (cameraScript) cameraScript->setEnabled(true);
    useTimer = true;
    if (LevelDataRaceModeScript* rec = currentRecord())
        if (rec->CameraPosition) rec->CameraPosition->gameObject().setActive(false);
}

// ---------------------------------------------------------------------------------------------
// Every frame
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::update() {
    rotateSky();
    // GameFinished is tested too, since ShowLevelComplete() and LevelFailLives() set it without
    // clearing useTimer themselves.
    if (useTimer && !GameFinished) countDown();
    updateRaceOrder();
    handleBackKey();
}

std::string RaceModeIGM::ordinal(int place) {
    // The last two digits are looked at first, for the teens: 1 gives 1st and 21 gives 21st, but
    // 11 and 112 give 11th and 112th.
    int tens = place % 100, ones = place % 10;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (ones == 1) suffix = "st";
        if (ones == 2) suffix = "nd";
        if (ones == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

void RaceModeIGM::updateRaceOrder() {
    LevelDataRaceModeScript* rec = currentRecord();
    if (!rec || rec->line.empty()) return;
    int last = static_cast<int>(rec->line.size()) - 1;
    for (int c = 0; c < carCount() && c < static_cast<int>(progress_.size()); ++c) {
        engine::GameObject* car = carAt(c);
        // A car across the line is ranked by its finishing number, so how far it rolls on no
        // longer counts.
        if (!car || finished_[static_cast<size_t>(c)]) continue;
        glm::vec3 p = car->transform().position();
        // Search a little back and ahead of where the car was: never across the infield.
        int from = std::max(0, nearest_[static_cast<size_t>(c)] - 6);
        // From index 40 the search covers 34 to 52. It stops at the ends and does not wrap, so on
        // a circuit a car near the end of the lap is not taken for one at its start.
        int to = std::min(last, nearest_[static_cast<size_t>(c)] + 12);
        int best = nearest_[static_cast<size_t>(c)];
        float bestD = 1e12f;
        for (int i = from; i <= to; ++i) {
            glm::vec3 d = rec->line[static_cast<size_t>(i)] - p;
            // Height weighs double as a distance, four times when squared: 3 m up counts 36, as
            // much as 6 m sideways. This helps to keep a bridge apart from the road below it.
            float dd = d.x * d.x + d.z * d.z + 4.0f * d.y * d.y;
            if (dd < bestD) bestD = dd, best = i;
        }
        nearest_[static_cast<size_t>(c)] = best;
        progress_[static_cast<size_t>(c)] = rec->lineDistance[static_cast<size_t>(best)];
    }
    auto ahead = [&](int a, int b) {  // car a is ahead of car b
        int fa = finished_[static_cast<size_t>(a)], fb = finished_[static_cast<size_t>(b)];
        if (fa && fb) return fa < fb;
        if (fa || fb) return fa != 0;
        // Progress moves from line point to line point, so two cars nearest to the same point are
        // level even if one is a little in front.
        float pa = progress_[static_cast<size_t>(a)], pb = progress_[static_cast<size_t>(b)];
        // Level on the line (side by side on the grid): the opponent counts as ahead.
        return pa > pb || (pa == pb && b == 0);
    };
    // One plus the opponents ahead: with 2 of 3 in front, the label reads "3rd / 4".
    int place = 1;
    for (int c = 1; c < static_cast<int>(progress_.size()); ++c)
        if (ahead(c, 0)) ++place;
    playerPosition = place;
    if (PositionShow)
        PositionShow->text = ordinal(place) + " / " + std::to_string(progress_.size());
}

// ---------------------------------------------------------------------------------------------
// Finish and rewards
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::CheckPosition(int PositionNo, int type, engine::GameObject* car) {
    // The player's car rolls out under the result panel; an opponent brakes to rest.
    if (car && type != 0) {
        if (!car->getComponent<FinishBrake>()) car->addComponent<FinishBrake>();
    } else if (car) {
        if (auto* cc = car->getComponent<engine::CarController>()) cc->setControlInput(false);
    }
    // Comes before the return for opponents, so their crossings are numbered too. A car's first
    // crossing counts; later ones leave its number alone.
    for (int c = 0; c < carCount() && c < static_cast<int>(finished_.size()); ++c)
        if (carAt(c) == car && !finished_[static_cast<size_t>(c)])
            finished_[static_cast<size_t>(c)] = ++finishers_;
    // An opponent's crossing does not end the race; the result waits for the player's car.
    if (type != 0) return;
    if (GameFinished) return;  // the player's car crossed the line again
    HideObjects();
    if (controlButtons) controlButtons->setActive(false);
    // PositionNo counts the opponents already across, so 0 is a win and 1 is already a loss.
    if (PositionNo == 0) {
        ShowLevelComplete();
        return;
    }
    GameFinished = true;  // the race is decided: no time-up, no respawn after it
    useTimer = false;
    if (LevelFailInfo) LevelFailInfo->text = "Opponent Wins...";
    if (MissionFailPanel) MissionFailPanel->setActive(true);
    LevelFail();
}

void RaceModeIGM::ShowLevelComplete() {
    // Set before the panel opens: from here ResetCar(), respawns and the countdown do nothing, and
    // a second crossing returns early.
    GameFinished = true;
    openLevelComplete();
    CalculatePoints();
    if (!Trial) recordProgress(GameManager::HighLevelRace, recordCount());
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void RaceModeIGM::CalculatePoints() {
    // Added to what points already holds: from 0, a reward of 500 and 120 earned in play show 620,
    // and 1860 in the tripled text.
    points += MissionComplete::LevelReward(Mode::Racing, currentLevel) +
              (hud() ? hud()->pointsGamePlay : 0);
    if (TotalPoints) TotalPoints->text = std::to_string(store().getInt(GameManager::TotalPoint, 0));
    auto countUp = [](engine::Text* t, int to) {
        if (!t) return;
        if (auto* fx = t->gameObject().getComponent<EffectUpScore>())
            fx->StartEffect(static_cast<float>(to));
        else
            t->text = std::to_string(to);
    };
    countUp(currentPoints, points);
    countUp(txtPointsX3, points * 3);
}

// ---------------------------------------------------------------------------------------------
// Lives, give-up
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::ResetCar() {
    if (!GameFinished) resetCarForALife();
}

void RaceModeIGM::respawnPlayer() {
    // Respawn() itself checks for the end of the race and for lives left; without a car or its
    // script nothing happens.
    if (auto* ps = Player ? Player->getComponent<PlayerRaceScript>() : nullptr) ps->Respawn();
}

void RaceModeIGM::LifeLost() {
    freezeForLives();
}

void RaceModeIGM::ExtraLifeSuccess() {
    playOnWithLives();
}

void RaceModeIGM::LevelFailLives() {
    // Normal speed first, in case the game was halted while the player chose: a halted clock would
    // hold up whatever runs on game time from here.
    engine::Time::setTimeScale(1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
    // Giving up without lives must lead somewhere: the failure panel and its navigation.
    GameFinished = true;
    if (LevelFailInfo) LevelFailInfo->text = "Out of lives...";
    if (MissionFailPanel) MissionFailPanel->setActive(true);
    if (!Trial) store().setInt("LvlFailedAdCallDB", 1);
}
