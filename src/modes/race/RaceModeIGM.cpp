#include "modes/race/RaceModeIGM.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Counter.h"
#include "core/GameManager.h"
#include "core/TypeTextGirl.h"
#include "menu/hud/UIGamePlay.h"
#include "menu/motions/EffectUpScore.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/race/LevelDataRaceModeScript.h"
#include "modes/race/OpponentPace.h"
#include "modes/race/OpponentTouch.h"
#include "modes/race/PlayerRaceScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "services/ads/AdsManager.h"

using engine::SettingsStore;

namespace {
SettingsStore& store() {
    return SettingsStore::global();
}
std::string key(std::string_view k) {
    return std::string(k);
}
UIGamePlay* hud() {
    return UIGamePlay::instance();
}
void setVolume(engine::AudioSource* s, float v) {
    if (s) s->volume = v;
}
}  // namespace

RaceModeIGM::RaceModeIGM() {
    // The player's car crossing the line with `position` opponents across before it.
    operation("CheckPosition", [this](int position) { CheckPosition(position, 0, Player); });
    operation("LifeLost", [this] { LifeLost(); });
    operation("ExtraLifeSuccess", [this] { ExtraLifeSuccess(); });
    operation("LevelFailLives", [this] { LevelFailLives(); });
    operation("PauseButton", [this](engine::GameObject* p) { PauseButton(p); });
    operation("ResumeButton", [this](engine::GameObject* p) { ResumeButton(p); });
    operation("RestartLevel", [this] { RestartLevel(); });
    operation("NextLevel", [this] { NextLevel(); });
    operation("LoadScene", [this](const std::string& n) { LoadScene(n); });
    operation("modeSelectionClick", [this] { modeSelectionClick(); });
    operation("ResetCar", [this] { ResetCar(); });
    operation("LevelFail", [this] { LevelFail(); });
    operation("SkipBtn", [this] { SkipBtn(); });
    operation("ExtraTimeBTN", [this] { ExtraTimeBTN(); });
    operation("CollectReward", [this] { CollectReward(); });
    operation("WatchAdsX2Reward", [this] { WatchAdsX2Reward(); });
    operation("WatchAdsX2RewardSuccess", [this] { WatchAdsX2RewardSuccess(); });
    operation("SetButtonControls", [this] { SetButtonControls(); });
    operation("SetSteeringControls", [this] { SetSteeringControls(); });
    operation("SettiltControls", [this] { SettiltControls(); });
    operation("ControlSound", [this] { ControlSound(); });
    operation("camAngleChange", [this] { camAngleChange(); });
    operation("ActivatePanel", [this](engine::GameObject* p) { ActivatePanel(p); });
    operation("DeactivatePanel", [this](engine::GameObject* p) { DeactivatePanel(p); });
    operation("playButtonSound", [this] { playButtonSound(); });
    operation("playButtonBackSound", [this] { playButtonBackSound(); });
    operation("ShowLevelComplete", [this] { ShowLevelComplete(); });
    operation("TimeFinished", [this] { TimeFinished(); });

    field("currentLevel", &currentLevel);
    field("timer", &timer);
    field("minutes", &minutes);
    field("seconds", &seconds);
    field("useTimer", &useTimer);
    field("GameFinished", &GameFinished);
    field("points", &points);
    field("useSteeringWheel", &useSteeringWheel);
    field("camAngle", &camAngle);
    field("Trial", &Trial);
    field("currentSkybox", &currentSkybox);
    field("raceStarted", &raceStarted);
    field("playerPosition", &playerPosition);
    field("totalAICars", [this] { return engine::Value(static_cast<int>(AICar.size())); });
    field("Player", [this] { return engine::Value(Player); });
}

RaceModeIGM::~RaceModeIGM() = default;

RaceModeIGM* RaceModeIGM::instance() {
    return engine::Instance<RaceModeIGM>::get();
}

void RaceModeIGM::useResultPanels(const results::ResultPanels& p) {
    MissionCompletePanel = p.MissionCompletePanel;
    MissionFailPanel = p.MissionFailPanel;
    timeFinishedPanel = p.timeFinishedPanel;
    TotalPoints = p.TotalPoints;
    currentPoints = p.currentPoints;
    txtPointsX3 = p.txtPointsX3;
    buttonBot1 = p.buttonBot1;
    buttonBot2 = p.buttonBot2;
    NextBTN = p.NextBTN;
    LevelFailInfo = p.LevelFailInfo;
}

LevelDataRaceModeScript* RaceModeIGM::currentRecord() const {
    if (currentLevel < 0 || currentLevel >= recordCount()) return nullptr;
    return LevlesScript[static_cast<size_t>(currentLevel)];
}

void RaceModeIGM::awake() {
    engine::Instance<RaceModeIGM>::offer(this);
    LevelController::setActive(this, *this);
}

void RaceModeIGM::onDisable() {
    cancelInvoke();
    stopAllRoutines();
}

// ---------------------------------------------------------------------------------------------
// Scene start
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::start() {
    // 1. Race cars pass through each other until a derby switches the pair back on.
    engine::Physics::ignoreLayerCollision(kPlayerLayer, kOpponentLayer, true);
    // 2.
    engine::Time::setTimeScale(1);
    engine::AudioListener::setVolume(1);
    // 3. A random owned sky: 0 and 1 always, 2 and up when bought.
    std::vector<int> owned{0, 1};
    for (int i = 2; i < static_cast<int>(Skyboxes.size()); ++i)
        if (store().getInt(key(GameManager::Skybox) + std::to_string(i), 0) != 0)
            owned.push_back(i);
    currentSkybox = owned[engine::Random::range(0, static_cast<int>(owned.size()))];
    if (currentSkybox < static_cast<int>(Skyboxes.size()))
        engine::RenderSettings::skybox = Skyboxes[currentSkybox];
    // 4.
    SetControls();
    // 5 – 7.
    setEnviornment();
    SpawnPlayerVehicle();
    SpawnOpponentVehicle();
    // 8.
    startRoutine("StartingLights", StartingLights());
    // 9.
    HideObjects();
    CheckSound();
    SetValues();
    // 10.
    if (MissionFailPanel) MissionFailPanel->setActive(false);
    if (loadingScreen) loadingScreen->setActive(false);
    // 11.
    bool roomy = engine::Device::current().systemMemoryMb() > 1024;
    engine::RenderSettings::setQualityLevel(roomy ? 5 : 2);
    // 12.
    if (BackGroundMusic) {
        BackGroundMusic->clip = engine::Random::range(1, 3) == 1 ? SoundBG1 : SoundBG2;
        BackGroundMusic->loop = true;
        BackGroundMusic->play();
    }
}

void RaceModeIGM::SetControls() {
    int c = store().getInt("Controls", 0);
    auto& s = engine::CarSettings::shared();
    s.useSteeringWheel = c == 1;
    s.useTilt = c == 2;
    useSteeringWheel = c == 1;
}

void RaceModeIGM::setEnviornment() {
    int records = recordCount();
    int stored = store().getInt(key(GameManager::CurrentLevel), 0);
    if (Trial) stored = 1;
    // A stored level outside the list would index past the records: race the first instead.
    if (stored < 1 || stored >= records || !LevlesScript[static_cast<size_t>(stored)]) {
        engine::logWarn("race", "stored CurrentLevel {} is not a race (1-{}); racing level 1",
                        stored, records - 1);
        stored = 1;
    }
    currentLevel = stored;
    LevelDataRaceModeScript* rec = currentRecord();
    if (!rec) return;
    rec->gameObject().setActive(true);
    spawnPoint = rec->spawnPoint.empty() ? nullptr : rec->spawnPoint[0];
    timer = rec->LevelTimer;
    if (TimeShow) {
        int whole = static_cast<int>(timer);
        TimeShow->text = fmt::format("{:02}:{:02}", whole / 60, whole % 60);
    }
}

void RaceModeIGM::SpawnPlayerVehicle() {
    if (PlayerVehicles.empty()) return;
    int car = store().getInt("SelectedVehicle", 0);
    if (car < 0 || car >= static_cast<int>(PlayerVehicles.size())) {
        engine::logWarn("race", "stored SelectedVehicle {} is not a car (0-{}); driving car 0", car,
                        PlayerVehicles.size() - 1);
        car = 0;
    }
    glm::vec3 pos = spawnPoint ? spawnPoint->position() : glm::vec3(0);
    glm::quat rot = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);
    Player = PlayerVehicles[static_cast<size_t>(car)].instantiate(pos, rot);
    if (!Player) return;
    Player->setTag("Player");
    engine::Physics::setLayerRecursively(*Player, kPlayerLayer);
    if (!Player->getComponent<PlayerRaceScript>()) Player->addComponent<PlayerRaceScript>();
    if (cameraScript) {
        cameraScript->setTarget(Player);
        cameraScript->setPosition(pos);
    }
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
        touch->setTag("opponent");
        touch->transform().setPosition(at->position());
        touch->addComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.6f, 4.2f))->setTrigger(true);
        touch->addComponent<OpponentTouch>()->car.reset(car);
    }
    // The race order starts from the grid.
    progress_.assign(AICar.size() + 1, 0.0f);
    nearest_.assign(AICar.size() + 1, 0);
    finished_.assign(AICar.size() + 1, 0);
    for (size_t c = 0; c < progress_.size() && c < rec->startDistance.size(); ++c) {
        progress_[c] = rec->startDistance[c];
        auto it =
            std::lower_bound(rec->lineDistance.begin(), rec->lineDistance.end(), progress_[c]);
        nearest_[c] = static_cast<int>(std::distance(rec->lineDistance.begin(), it));
    }
    updateRaceOrder();
}

engine::Routine RaceModeIGM::StartingLights() {
    co_await engine::wait(kLightsShown);
    if (LightsPanel) LightsPanel->setActive(true);
    co_await engine::wait(kFirstRed - kLightsShown);
    for (size_t i = 0; i < 3; ++i) {
        if (i < Lights.size() && Lights[i]) Lights[i]->sprite = RedLight;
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
    for (int i = 0; i < carCount(); ++i)
        if (engine::GameObject* car = carAt(i))
            if (auto* rb = car->getComponent<engine::Rigidbody>())
                rb->setConstraints(engine::kConstraintsNone);
    for (auto* car : AICar)
        if (auto* ai = car ? car->getComponent<engine::AIDriver>() : nullptr) ai->setEnabled(true);
}

engine::GameObject* RaceModeIGM::carAt(int i) const {
    if (i == 0) return Player;
    return i - 1 < static_cast<int>(AICar.size()) ? AICar[static_cast<size_t>(i - 1)] : nullptr;
}

void RaceModeIGM::HideObjects() {
    for (auto* g : OptionalItems)
        if (g) g->setActive(false);
    engine::CarSettings::shared().useSteeringWheel = false;
}

void RaceModeIGM::ShowObjects() {
    for (auto* g : OptionalItems)
        if (g) g->setActive(true);
    if (useSteeringWheel) engine::CarSettings::shared().useSteeringWheel = true;
}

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
    if (Rotateskybox && engine::RenderSettings::skybox)
        engine::RenderSettings::skybox->setFloat(
            "_Rotation", static_cast<float>(engine::Time::time()) * skyboxRotationSpeed);
    if (useTimer && !GameFinished) CalculateTime();
    updateRaceOrder();
    if (engine::Input::backPressed()) BackKey();
}

void RaceModeIGM::BackKey() {
    auto open = [](engine::GameObject* g) { return g && g->activeInHierarchy(); };
    if (UIGamePlay* overlay = hud()) {
        if (open(overlay->popRate.get())) {
            playButtonBackSound();
            overlay->HintPopRate();
            return;
        }
        if (open(overlay->popLiveButton.get())) {
            playButtonBackSound();
            overlay->HintPopupGetLive();
            return;
        }
    }
    if (open(pausePanel)) {
        playButtonBackSound();
        ResumeButton(pausePanel);
        return;
    }
    // Only a race being driven pauses: not a result panel or the lives-lost count.
    if (!GameFinished && engine::Time::timeScale() > 0) {
        playButtonSound();
        PauseButton(pausePanel);
    }
}

void RaceModeIGM::CalculateTime() {
    timer -= engine::Time::deltaTime();
    int whole = static_cast<int>(timer);
    minutes = whole / 60;
    seconds = whole % 60;
    if (TimeShow) TimeShow->text = fmt::format("{:02}:{:02}", minutes, seconds);
    if (timer <= 0) {
        TimeFinished();
        return;
    }
    if (minutes == 0 && seconds <= 14) {
        if (TimeShow && TimeShow->color != glm::vec4(1, 0, 0, 1)) TimeShow->color = {1, 0, 0, 1};
        return;
    }
    if (timer > 15 && TimeShow && TimeShow->color != glm::vec4(0, 1, 0, 1))
        TimeShow->color = {0, 1, 0, 1};
}

std::string RaceModeIGM::ordinal(int place) {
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
        if (!car || finished_[static_cast<size_t>(c)]) continue;
        glm::vec3 p = car->transform().position();
        // Search a little back and ahead of where the car was: never across the infield.
        int from = std::max(0, nearest_[static_cast<size_t>(c)] - 6);
        int to = std::min(last, nearest_[static_cast<size_t>(c)] + 12);
        int best = nearest_[static_cast<size_t>(c)];
        float bestD = 1e12f;
        for (int i = from; i <= to; ++i) {
            glm::vec3 d = rec->line[static_cast<size_t>(i)] - p;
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
        float pa = progress_[static_cast<size_t>(a)], pb = progress_[static_cast<size_t>(b)];
        // Level on the line (side by side on the grid): the opponent counts as ahead.
        return pa > pb || (pa == pb && b == 0);
    };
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
    if (car)
        if (auto* cc = car->getComponent<engine::CarController>()) cc->setControlInput(false);
    for (int c = 0; c < carCount() && c < static_cast<int>(finished_.size()); ++c)
        if (carAt(c) == car && !finished_[static_cast<size_t>(c)])
            finished_[static_cast<size_t>(c)] = ++finishers_;
    if (type != 0) return;
    if (GameFinished) return;  // the player's car crossed the line again
    HideObjects();
    if (controlButtons) controlButtons->setActive(false);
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
    GameFinished = true;
    if (MissionCompletePanel) {
        MissionCompletePanel->setActive(true);
        if (auto* mc = MissionCompletePanel->getComponent<MissionComplete>()) mc->CallStart();
    }
    if (hud()) hud()->CallGirl(TypeTextGirl::Win);
    if (auto* gm = GameManager::instance()) gm->IncreaseCountWinGame();
    useTimer = false;
    CalculatePoints();
    if (!Trial) {
        store().setInt("LvlCompleteAdCallDB", 1);
        if (currentLevel + 1 >= recordCount() && NextBTN) NextBTN->setActive(false);
        std::string k = key(GameManager::HighLevelRace);
        if (currentLevel < recordCount() - 1 && store().getInt(k, 0) < currentLevel + 1)
            store().setInt(k, currentLevel + 1);
    }
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void RaceModeIGM::CalculatePoints() {
    points += MissionComplete::LevelReward(Mode::Racing, currentLevel) +
              (hud() ? hud()->pointsGamePlay : 0);
    if (TotalPoints)
        TotalPoints->text = std::to_string(store().getInt(key(GameManager::TotalPoint), 0));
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

void RaceModeIGM::CollectReward() {
    std::string k = key(GameManager::TotalPoint);
    store().add(k, points);
    if (hud()) hud()->EffectCoinReward(0, points);
    if (buttonBot1) buttonBot1->setActive(false);
    if (buttonBot2) buttonBot2->setActive(true);
}

void RaceModeIGM::WatchAdsX2Reward() {
    engine::Ref<RaceModeIGM> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
            if (self) self->WatchAdsX2RewardSuccess();
        });
}

void RaceModeIGM::WatchAdsX2RewardSuccess() {
    std::string k = key(GameManager::TotalPoint);
    store().add(k, std::int64_t{points} * 3);
    if (hud()) hud()->EffectCoinReward(1, points * 3);
    if (buttonBot1) buttonBot1->setActive(false);
    if (buttonBot2) buttonBot2->setActive(true);
    // The level-complete panel's own countdown: after a time-up the scene's first MissionComplete
    // is the time-up panel's, and ending that one would leave this frame up.
    MissionComplete* mc =
        MissionCompletePanel ? MissionCompletePanel->getComponent<MissionComplete>() : nullptr;
    if (!mc) mc = MissionComplete::instance();
    if (mc) mc->EndCountDown();
}

void RaceModeIGM::NextLevel() {
    if (currentLevel == 3 && store().getInt(key(GameManager::KeyEpRateStar), 0) == 0 &&
        store().getInt(key(GameManager::RandomStartGame), 0) == 1) {
        if (hud()) hud()->ShowPopRateUs(true);
        return;
    }
    store().setInt(key(GameManager::CurrentLevel), currentLevel + 1);
    RestartLevel();
}

// ---------------------------------------------------------------------------------------------
// Scene changes, pause
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::RestartLevel() {
    if (loadingScreen) loadingScreen->setActive(true);
    engine::SceneManager::loadScene(engine::SceneManager::activeScene()->buildIndex());
}

void RaceModeIGM::LoadScene(const std::string& name) {
    if (auto* gm = GameManager::instance()) gm->checkShowAdsBackMenu = true;
    if (loadingScreen) loadingScreen->setActive(true);
    engine::SceneManager::loadScene(name);
}

void RaceModeIGM::modeSelectionClick() {
    store().setInt("modeselection", 1);
    if (loadingScreen) loadingScreen->setActive(true);
    engine::SceneManager::loadScene(1);
}

void RaceModeIGM::PauseButton(engine::GameObject* panel) {
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsPause();
    engine::AudioListener::setVolume(0);
    if (panel) panel->setActive(true);
    if (hud()) hud()->CallGirlIdle(TypeTextGirl::Pause);
    HideObjects();
    // The pause-ad markers: "pausead" alternates between 0 and 1, "PauseAdCallDB" is raised.
    if (store().getInt("pausead", 0) <= 0) {
        store().setInt("PauseAdCallDB", 1);
        store().add("pausead", 1);
    } else {
        store().setInt("pausead", 0);
        store().setInt("PauseAdCallDB", 1);
    }
    engine::Time::setTimeScale(0);
}

void RaceModeIGM::ResumeButton(engine::GameObject* panel) {
    engine::Time::setTimeScale(1);
    if (panel) panel->setActive(false);
    if (hud()) hud()->HideGirl();
    engine::AudioListener::setVolume(1);
    // Before green the in-play controls stay hidden: the lights show them.
    if (raceStarted) ShowObjects();
}

void RaceModeIGM::ActivatePanel(engine::GameObject* panel) {
    if (panel) panel->setActive(true);
}
void RaceModeIGM::DeactivatePanel(engine::GameObject* panel) {
    if (panel) panel->setActive(false);
}
void RaceModeIGM::playButtonSound() {
    if (ButtonClickSound) ButtonClickSound->play();
}
void RaceModeIGM::playButtonBackSound() {
    if (ButtonBackSound) ButtonBackSound->play();
}

// ---------------------------------------------------------------------------------------------
// Time-up, lives, give-up
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::setPlayerKinematic(bool on) {
    if (!Player) return;
    if (auto* rb = Player->getComponent<engine::Rigidbody>()) rb->setKinematic(on);
}

void RaceModeIGM::TimeFinished() {
    if (hud()) hud()->CallGirlIdle(TypeTextGirl::TimeOut);
    if (timeFinishedPanel) {
        timeFinishedPanel->setActive(true);
        if (auto* mc = timeFinishedPanel->getComponent<MissionComplete>()) mc->CallStart();
    }
    useTimer = false;
    HideObjects();
    setPlayerKinematic(true);
    engine::Time::setTimeScale(0);
}

void RaceModeIGM::ExtraTimeBTN() {
    // Races grant the extra time at once, without a video.
    engine::Time::setTimeScale(1);
    ShowObjects();
    useTimer = true;
    timer += 60;
    setPlayerKinematic(false);
    if (timeFinishedPanel) timeFinishedPanel->setActive(false);
    if (hud()) hud()->HideGirl();
}

void RaceModeIGM::ResetCar() {
    if (GameFinished) return;
    if (hud() && hud()->CheckLife()) {
        if (auto* ps = Player ? Player->getComponent<PlayerRaceScript>() : nullptr) ps->Respawn();
    } else if (hud()) {
        hud()->ShowPopupLiveButton();
    }
}

void RaceModeIGM::LifeLost() {
    useTimer = false;
    HideObjects();
    setPlayerKinematic(true);
    engine::Time::setTimeScale(0);
}

void RaceModeIGM::ExtraLifeSuccess() {
    ShowObjects();
    useTimer = true;
    setPlayerKinematic(false);
    if (auto* ps = Player ? Player->getComponent<PlayerRaceScript>() : nullptr) ps->Respawn();
}

void RaceModeIGM::LevelFailLives() {
    engine::Time::setTimeScale(1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
    // Giving up without lives must lead somewhere: the failure panel and its navigation.
    GameFinished = true;
    if (LevelFailInfo) LevelFailInfo->text = "Out of lives...";
    if (MissionFailPanel) MissionFailPanel->setActive(true);
    if (!Trial) store().setInt("LvlFailedAdCallDB", 1);
}

void RaceModeIGM::LevelFail() {
    engine::Time::setTimeScale(1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (!Trial) store().setInt("LvlFailedAdCallDB", 1);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

// ---------------------------------------------------------------------------------------------
// Camera, settings
// ---------------------------------------------------------------------------------------------

void RaceModeIGM::camAngleChange() {
    bool was = camAngle;
    camAngle = !camAngle;
    if (!cameraScript) return;
    if (was) {
        cameraScript->setDistance(8);
        cameraScript->setHeight(4);
    } else {
        cameraScript->setDistance(2.16f);
        cameraScript->setHeight(1.8f);
    }
}

void RaceModeIGM::CheckSound() {
    int s = store().getInt("SoundControl", 0);
    if (s == 1) {
        setVolume(BackGroundMusic, 0.5f);
        setVolume(ButtonClickSound, 1);
        setVolume(ButtonBackSound, 1);
    } else if (s == 0) {
        setVolume(BackGroundMusic, 0);
        setVolume(ButtonClickSound, 0);
        setVolume(ButtonBackSound, 0);
    }
}

void RaceModeIGM::tintControls(int scheme) {
    if (ButtonsControlIMG)
        ButtonsControlIMG->color = scheme != 1 && scheme != 2 ? colorSelect : colorUnSelect;
    if (SteeringControlsIMG) SteeringControlsIMG->color = scheme == 1 ? colorSelect : colorUnSelect;
    if (TiltControlsIMG) TiltControlsIMG->color = scheme == 2 ? colorSelect : colorUnSelect;
}

void RaceModeIGM::SetValues() {
    tintControls(store().getInt("Controls", 0));
    int s = store().getInt("SoundControl", 0);
    if (s == 1) {
        if (ImgSoundOn) ImgSoundOn->setActive(true);
        if (ImgSoundOff) ImgSoundOff->setActive(false);
        setVolume(BackGroundMusic, 0.8f);
        setVolume(ButtonClickSound, 1);
        setVolume(ButtonBackSound, 1);
    } else if (s == 0) {
        if (ImgSoundOn) ImgSoundOn->setActive(false);
        if (ImgSoundOff) ImgSoundOff->setActive(true);
        setVolume(BackGroundMusic, 0);
        setVolume(ButtonClickSound, 0);
        setVolume(ButtonBackSound, 0);
    }
}

void RaceModeIGM::SetButtonControls() {
    store().setInt("Controls", 0);
    tintControls(0);
}
void RaceModeIGM::SetSteeringControls() {
    store().setInt("Controls", 1);
    tintControls(1);
}
void RaceModeIGM::SettiltControls() {
    store().setInt("Controls", 2);
    tintControls(2);
}

void RaceModeIGM::ControlSound() {
    int old = store().getInt("SoundControl", 0);
    if (ImgSoundOn) ImgSoundOn->setActive(old == 0);
    if (ImgSoundOff) ImgSoundOff->setActive(old != 0);
    store().setInt("SoundControl", old == 0 ? 1 : 0);
    float music = old == 0 ? 0.8f : 0.0f, clicks = old == 0 ? 1.0f : 0.0f;
    setVolume(BackGroundMusic, music);
    setVolume(ButtonClickSound, clicks);
    setVolume(ButtonBackSound, clicks);
}
