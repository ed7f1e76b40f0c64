#include "modes/stunt/IngameManager.h"

#include <fmt/format.h>

#include "core/Counter.h"
#include "core/GameManager.h"
#include "core/TypeTextGirl.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/common/TimeFinished.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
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
}  // namespace

IngameManager::IngameManager() {
    operation("LevelFinished", [this] { LevelFinished(); });
    operation("SkipBtn", [this] { SkipBtn(); });
    operation("checkForold", [this] { checkForold(); });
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
    operation("ExtraTimeBTN", [this] { ExtraTimeBTN(); });
    operation("ExtraTimeSuccess", [this] { ExtraTimeSuccess(); });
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
    operation("ownadCloseClick", [this] { ownadCloseClick(); });
    operation("ownadClick", [this] { ownadClick(); });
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
    field("skyboxRotationSpeed", &skyboxRotationSpeed);
    field("currentSkybox", &currentSkybox);
    field("Player", [this] { return engine::Value(Player); });
    // Whether the car has left its start (more than a metre away): what the player's hands did.
    field("playerLeftStart", [this] {
        return engine::Value(Player && spawnPoint &&
                             glm::distance(Player->transform().position(), spawnPoint->position()) >
                                 1.0f);
    });
    field("clickSoundPlaying",
          [this] { return engine::Value(ButtonClickSound && ButtonClickSound->isPlaying()); });
    field("backSoundPlaying",
          [this] { return engine::Value(ButtonBackSound && ButtonBackSound->isPlaying()); });
}

IngameManager::~IngameManager() = default;

void IngameManager::useResultPanels(const results::ResultPanels& p) {
    MissionCompletePanel = p.MissionCompletePanel;
    MissionFailPanel = p.MissionFailPanel;
    timeFinishedPanel = p.timeFinishedPanel;
    TotalPoints = p.TotalPoints;
    currentPoints = p.currentPoints;
    txtPointsX3 = p.txtPointsX3;
    buttonBot1 = p.buttonBot1;
    buttonBot2 = p.buttonBot2;
    NextBTN = p.NextBTN;
}

IngameManager* IngameManager::instance() {
    return engine::Instance<IngameManager>::get();
}

void IngameManager::awake() {
    engine::Instance<IngameManager>::offer(this);
    LevelController::setActive(this, *this);
}

void IngameManager::onEnable() {
    if (!listening_) {
        oldCarListener_ = PlayerScript::oldCarDialogControl().add([this] { checkForold(); });
        listening_ = true;
    }
}

void IngameManager::onDisable() {
    if (listening_) PlayerScript::oldCarDialogControl().remove(oldCarListener_);
    listening_ = false;
    cancelInvoke();
    stopAllRoutines();
}

// ---------------------------------------------------------------------------------------------
// Scene start
// ---------------------------------------------------------------------------------------------

void IngameManager::start() {
    // 1. Quality and view distance follow the device's memory.
    bool roomy = engine::Device::current().systemMemoryMb() > 1024;
    engine::RenderSettings::setQualityLevel(roomy ? 4 : 2);
    if (mainCamera) mainCamera->farClipPlane = roomy ? 500.0f : 300.0f;
    // 2.
    store().setInt("RewardWacthed", 0);
    engine::Time::setTimeScale(1);
    engine::AudioListener::setVolume(1);
    // 3.
    currentSkybox = pickSky(static_cast<int>(Skyboxes.size()));
    if (currentSkybox < static_cast<int>(Skyboxes.size()))
        engine::RenderSettings::skybox = Skyboxes[currentSkybox];
    // 4.
    SetControls();
    // 5, 6.
    setEnviornment();
    SpawnPlayerVehicle();
    // 7, 8.
    HideObjects();
    ShowEnviornment();
    // 9.
    CheckSound();
    SetValues();
    // 10.
    if (MissionFailPanel) MissionFailPanel->setActive(false);
    if (loadingScreen) loadingScreen->setActive(false);
    // 11.
    if (BackGroundMusic) {
        BackGroundMusic->clip = engine::Random::range(1, 3) == 1 ? SoundBG1 : SoundBG2;
        BackGroundMusic->loop = true;
        BackGroundMusic->play();
    }
}

int IngameManager::pickSky(int skyCount) {
    // 0 and 1 always, 2 and up when bought.
    std::vector<int> owned{0, 1};
    for (int i = 2; i < skyCount; ++i)
        if (store().getInt(key(GameManager::Skybox) + std::to_string(i), 0) != 0)
            owned.push_back(i);
    return owned[engine::Random::range(0, static_cast<int>(owned.size()))];
}

void IngameManager::SetControls() {
    int c = store().getInt("Controls", 0);
    auto& s = engine::CarSettings::shared();
    if (c == 1) {
        s.useSteeringWheel = true;
        s.useTilt = false;
        useSteeringWheel = true;
    } else {
        s.useSteeringWheel = false;
        s.useTilt = c == 2;
        useSteeringWheel = false;
    }
}

void IngameManager::setEnviornment() {
    int records = recordCount();
    int stored = store().getInt(key(GameManager::CurrentLevel), 0);
    // A stored level outside the list would index past the records: fall back to the first.
    if (stored < 1 || stored >= records || !LevlesScript[stored]) {
        engine::logWarn("stunt", "stored CurrentLevel {} is not a level (1-{}); playing level 1",
                        stored, records - 1);
        stored = 1;
    }
    currentLevel = stored;
    if (records <= 1 || !LevlesScript[currentLevel]) return;
    LevelDataScript* rec = LevlesScript[currentLevel];
    rec->gameObject().setActive(true);
    spawnPoint = rec->spawnPoint;
    timer = rec->LevelTimer;
    // The intro shows the whole time of the level; the countdown itself starts with play.
    if (TimeShow) {
        int whole = static_cast<int>(timer);
        TimeShow->text =
            currentLevel < 4 ? "UNLIMITED" : fmt::format("{:02}:{:02}", whole / 60, whole % 60);
    }
}

void IngameManager::SpawnPlayerVehicle() {
    if (PlayerVehicles.empty()) return;
    int car = store().getInt("SelectedVehicle", 0);
    if (car < 0 || car >= static_cast<int>(PlayerVehicles.size())) {
        engine::logWarn("stunt", "stored SelectedVehicle {} is not a car (0-{}); driving car 0",
                        car, PlayerVehicles.size() - 1);
        car = 0;
    }
    selectedCar_ = car;
    glm::vec3 pos = spawnPoint ? spawnPoint->position() : glm::vec3(0);
    glm::quat rot = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);
    Player = PlayerVehicles[car].instantiate(pos, rot);
    if (!Player) return;
    Player->setTag("Player");
    if (!Player->getComponent<PlayerScript>()) Player->addComponent<PlayerScript>();
    if (cameraScript) cameraScript->setTarget(Player);
    if (auto* cc = Player->getComponent<engine::CarController>())
        weakenOldCar(*cc, car, currentLevel);
}

void IngameManager::weakenOldCar(engine::CarController& cc, int car, int level) {
    // Older cars are weaker on later levels.
    if (car == 0 && level >= 4) {
        cc.setMaxSpeed(cc.maxspeed() / 2.5f);
        cc.setMaxEngineRpm(cc.maxEngineRpm() / 2.5f);
    } else if (car == 1 && level >= 6) {
        cc.setMaxSpeed(cc.maxspeed() / 3.0f);
        cc.setMaxEngineRpm(cc.maxEngineRpm() / 3.0f);
    } else if (car == 2 && level >= 8) {
        cc.setMaxSpeed(100);
        cc.setMaxEngineRpm(3200);
    }
}

void IngameManager::HideObjects() {
    for (auto* g : OptionalItems)
        if (g) g->setActive(false);
    engine::CarSettings::shared().useSteeringWheel = false;
}

void IngameManager::ShowObjects() {
    for (auto* g : OptionalItems)
        if (g) g->setActive(true);
    if (useSteeringWheel) engine::CarSettings::shared().useSteeringWheel = true;
}

void IngameManager::ShowEnviornment() {
    if (cameraScript) cameraScript->setEnabled(false);
    if (SkipButton) SkipButton->setActive(true);
    LevelDataScript* rec = currentLevel < recordCount() ? LevlesScript[currentLevel] : nullptr;
    if (cameraObject && rec && rec->CameraPosition) {
        cameraObject->setParent(&rec->CameraPosition->gameObject(), false);
        cameraObject->transform().setLocalPosition({0, 0, 0});
        // Tilted 35° down towards the track (a negative pitch with forward along -Z).
        cameraObject->transform().setLocalEulerAngles({-35, 0, 0});
    }
}

// ---------------------------------------------------------------------------------------------
// Intro end, frame updates
// ---------------------------------------------------------------------------------------------

void IngameManager::SkipBtn() {
    if (cameraObject) cameraObject->setParent(nullptr);
    if (SkipButton) SkipButton->setActive(false);
    ShowObjects();
    if (cameraScript) cameraScript->setEnabled(true);
    useTimer = true;
    LevelDataScript* rec = currentLevel < recordCount() ? LevlesScript[currentLevel] : nullptr;
    if (rec && rec->CameraPosition) rec->CameraPosition->gameObject().setActive(false);
    if (store().getInt(key(GameManager::TutShow), 0) == 0 && tutoObjects)
        tutoObjects->setActive(true);
}

void IngameManager::update() {
    if (Rotateskybox && engine::RenderSettings::skybox)
        engine::RenderSettings::skybox->setFloat(
            "_Rotation", static_cast<float>(engine::Time::time()) * skyboxRotationSpeed);
    if (useTimer && !GameFinished) CalculateTime();
    if (engine::Input::backPressed()) BackKey();
}

void IngameManager::BackKey() {
    auto open = [](engine::GameObject* g) { return g && g->activeInHierarchy(); };
    UIGamePlay* overlay = hud();
    // Later ones draw on top: the notices over the overlay's popups over the pause panel.
    if (open(oldCarShowDialogue)) {
        playButtonBackSound();
        DeactivatePanel(oldCarShowDialogue);
        return;
    }
    if (open(modeDialogue)) {
        playButtonBackSound();
        DeactivatePanel(modeDialogue);
        return;
    }
    if (overlay) {
        if (open(overlay->popNotiUnlockCar.get())) {
            playButtonBackSound();
            overlay->popNotiUnlockCar->setActive(false);
            return;
        }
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
    // Only a level being driven pauses: not the intro, a result panel or the lives-lost count.
    if (useTimer && !GameFinished && engine::Time::timeScale() > 0) {
        playButtonSound();
        PauseButton(pausePanel);
    }
}

void IngameManager::CalculateTime() {
    if (currentLevel < 4) {
        if (TimeShow) TimeShow->text = "UNLIMITED";
        return;
    }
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

void IngameManager::lateUpdate() {
    if (GameFinished && cameraObject && Player)
        cameraObject->transform().lookAt(Player->transform().position(), glm::vec3(0, 1, 0));
}

// ---------------------------------------------------------------------------------------------
// Finish and rewards
// ---------------------------------------------------------------------------------------------

void IngameManager::LevelFinished() {
    if (GameFinished) return;
    if (cameraScript) cameraScript->setEnabled(false);
    LevelDataScript* rec = currentLevel < recordCount() ? LevlesScript[currentLevel] : nullptr;
    if (cameraObject && rec && rec->finishCameraTargetPosition) {
        cameraObject->setParent(nullptr);
        cameraObject->transform().setPosition(rec->finishCameraTargetPosition->position());
        cameraObject->transform().setRotation(rec->finishCameraTargetPosition->rotation());
    }
    GameFinished = true;
    if (MissionFailPanel && MissionFailPanel->activeSelf()) MissionFailPanel->setActive(false);
    HideObjects();
    invoke("ShowLevelComplete", 3.0f, [this] { ShowLevelComplete(); });
}

void IngameManager::ShowLevelComplete() {
    int locks = store().getInt(key(GameManager::ModeLocks), 0);
    if (currentLevel >= 10 && locks == 1) {
        store().setInt(key(GameManager::ModeLocks), 2);
        if (modeDialogue) modeDialogue->setActive(true);
        if (textUnlockMode) textUnlockMode->text = "NEW MODE RACING UNLOCKED!";
    } else if (currentLevel >= 6 && locks == 0) {
        store().setInt(key(GameManager::ModeLocks), 1);
        if (modeDialogue) modeDialogue->setActive(true);
        if (textUnlockMode) textUnlockMode->text = "NEW MODE DERBY UNLOCKED!";
    }
    store().setInt("LvlCompleteAdCallDB", 1);
    if (MissionCompletePanel) {
        MissionCompletePanel->setActive(true);
        if (auto* mc = MissionCompletePanel->getComponent<MissionComplete>()) mc->CallStart();
    }
    if (hud()) hud()->CallGirl(TypeTextGirl::Win);
    if (auto* gm = GameManager::instance()) gm->IncreaseCountWinGame();
    useTimer = false;
    CalculatePoints();
    if (currentLevel + 1 >= recordCount() && NextBTN) NextBTN->setActive(false);
    UnlockNextLevel();
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void IngameManager::CalculatePoints() {
    points += MissionComplete::Reward(Mode::Stunts, currentLevel, hud() ? hud()->pointsGamePlay : 0,
                                      false);
    if (TotalPoints)
        TotalPoints->text = std::to_string(store().getInt(key(GameManager::TotalPoint), 0));
    if (currentPoints) currentPoints->text = std::to_string(points);
    if (txtPointsX3) txtPointsX3->text = std::to_string(points * 3);
}

void IngameManager::UnlockNextLevel() {
    std::string k = key(GameManager::HighLevelStunt);
    if (currentLevel < recordCount() - 1 && store().getInt(k, 0) < currentLevel + 1)
        store().setInt(k, currentLevel + 1);
}

void IngameManager::CollectReward() {
    std::string k = key(GameManager::TotalPoint);
    store().add(k, points);
    if (hud()) hud()->EffectCoinReward(0, points);
    if (buttonBot1) buttonBot1->setActive(false);
    if (buttonBot2) buttonBot2->setActive(true);
}

void IngameManager::WatchAdsX2Reward() {
    engine::Ref<IngameManager> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
            if (self) self->WatchAdsX2RewardSuccess();
        });
}

void IngameManager::WatchAdsX2RewardSuccess() {
    std::string k = key(GameManager::TotalPoint);
    store().add(k, std::int64_t{points} * 3);
    if (hud()) hud()->EffectCoinReward(1, points * 3);
    if (buttonBot1) buttonBot1->setActive(false);
    if (buttonBot2) buttonBot2->setActive(true);
    if (auto* mc = MissionComplete::instance()) mc->EndCountDown();
}

void IngameManager::NextLevel() {
    if (currentLevel == 3 && store().getInt(key(GameManager::KeyEpRateStar), 0) == 0 &&
        store().getInt(key(GameManager::RandomStartGame), 0) == 1) {
        if (hud()) hud()->ShowPopRateUs(true);
        return;
    }
    auto anyCar = [](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (store().getInt("car" + std::to_string(i), 0) != 0) return true;
        return false;
    };
    if (currentLevel == 7 && !anyCar(2, 6)) {
        if (hud()) hud()->ShowPopNotiUnlockCar(2);
        return;
    }
    if (currentLevel == 8 && !anyCar(3, 6)) {
        if (hud()) hud()->ShowPopNotiUnlockCar(3);
        return;
    }
    store().setInt(key(GameManager::CurrentLevel), currentLevel + 1);
    RestartLevel();
}

// ---------------------------------------------------------------------------------------------
// Scene changes, pause
// ---------------------------------------------------------------------------------------------

void IngameManager::RestartLevel() {
    if (loadingScreen) loadingScreen->setActive(true);
    engine::SceneManager::loadScene(engine::SceneManager::activeScene()->buildIndex());
}

void IngameManager::LoadScene(const std::string& name) {
    if (auto* gm = GameManager::instance()) gm->checkShowAdsBackMenu = true;
    if (loadingScreen) loadingScreen->setActive(true);
    engine::SceneManager::loadScene(name);
}

void IngameManager::modeSelectionClick() {
    store().setInt("modeselection", 1);
    if (loadingScreen) loadingScreen->setActive(true);
    engine::SceneManager::loadScene(1);
}

void IngameManager::PauseButton(engine::GameObject* panel) {
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsPause();
    engine::AudioListener::setVolume(0);
    if (panel) panel->setActive(true);
    if (hud()) hud()->CallGirlIdle(TypeTextGirl::Pause);
    HideObjects();
    engine::Time::setTimeScale(0);
}

void IngameManager::ResumeButton(engine::GameObject* panel) {
    engine::Time::setTimeScale(1);
    if (panel) panel->setActive(false);
    if (hud()) hud()->HideGirl();
    engine::AudioListener::setVolume(1);
    ShowObjects();
    SetControls();
    CheckSound();
}

void IngameManager::ActivatePanel(engine::GameObject* panel) {
    if (panel) panel->setActive(true);
}
void IngameManager::DeactivatePanel(engine::GameObject* panel) {
    if (panel) panel->setActive(false);
}
void IngameManager::ownadCloseClick() {
    if (ownAd) ownAd->setActive(false);
}
void IngameManager::ownadClick() {
    if (ownAd) ownAd->setActive(false);
}
void IngameManager::playButtonSound() {
    if (ButtonClickSound) ButtonClickSound->play();
}
void IngameManager::playButtonBackSound() {
    if (ButtonBackSound) ButtonBackSound->play();
}

// ---------------------------------------------------------------------------------------------
// Time-up, lives, give-up
// ---------------------------------------------------------------------------------------------

void IngameManager::setPlayerKinematic(bool on) {
    if (!Player) return;
    if (auto* rb = Player->getComponent<engine::Rigidbody>()) rb->setKinematic(on);
}

void IngameManager::TimeFinished() {
    if (hud()) hud()->CallGirlIdle(TypeTextGirl::TimeOut);
    if (timeFinishedPanel) {
        timeFinishedPanel->setActive(true);
        if (auto* tf = timeFinishedPanel->getComponent<::TimeFinished>()) tf->CallStart();
    }
    useTimer = false;
    HideObjects();
    setPlayerKinematic(true);
    engine::Time::setTimeScale(0);
}

void IngameManager::ExtraTimeBTN() {
    engine::Ref<IngameManager> self(this);
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardedAd([self] {
            if (self) self->ExtraTimeSuccess();
        });
}

void IngameManager::ExtraTimeSuccess() {
    engine::Time::setTimeScale(1);
    ShowObjects();
    useTimer = true;
    timer += 60;
    setPlayerKinematic(false);
    if (timeFinishedPanel) timeFinishedPanel->setActive(false);
    if (hud()) hud()->HideGirl();
}

void IngameManager::ResetCar() {
    if (hud() && hud()->CheckLife()) {
        if (auto* ps = Player ? Player->getComponent<PlayerScript>() : nullptr) ps->Respawn();
    } else if (hud()) {
        hud()->ShowPopupLiveButton();
    }
}

void IngameManager::LifeLost() {
    useTimer = false;
    HideObjects();
    setPlayerKinematic(true);
    engine::Time::setTimeScale(0);
}

void IngameManager::ExtraLifeSuccess() {
    ShowObjects();
    useTimer = true;
    setPlayerKinematic(false);
    if (auto* ps = Player ? Player->getComponent<PlayerScript>() : nullptr) ps->Respawn();
}

void IngameManager::LevelFailLives() {
    engine::Time::setTimeScale(1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (MissionFailPanel) MissionFailPanel->setActive(true);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void IngameManager::LevelFail() {
    engine::Time::setTimeScale(1);
    if (currentLevel > 1) store().setInt("LvlFailedAdCallDB", 1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

// ---------------------------------------------------------------------------------------------
// Old cars, camera, settings
// ---------------------------------------------------------------------------------------------

void IngameManager::checkForold() {
    // The car actually driven: a stored number outside the list was played as car 0.
    int car = selectedCar_;
    const char* line2 = nullptr;
    if (currentLevel >= 8 && (car == 0 || car == 1))
        line2 = "BUY NEW MIGHTY CAR FROM MAIN MENU";
    else if (currentLevel >= 9 && car == 2)
        line2 = "BUY NEW BEAST CAR FROM MAIN MENU";
    if (!line2) return;
    if (oldCarShowDialogue) oldCarShowDialogue->setActive(true);
    if (oldcarText)
        oldcarText->text = std::string("THIS CAR IS TOO OLD TO PERFORM NEW STUNTS!\n") + line2;
}

void IngameManager::camAngleChange() {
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

namespace {
void setVolume(engine::AudioSource* s, float v) {
    if (s) s->volume = v;
}
}  // namespace

void IngameManager::CheckSound() {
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

void IngameManager::tintControls(int scheme) {
    if (ButtonsControlIMG)
        ButtonsControlIMG->color = scheme != 1 && scheme != 2 ? colorSelect : colorUnSelect;
    if (SteeringControlsIMG) SteeringControlsIMG->color = scheme == 1 ? colorSelect : colorUnSelect;
    if (TiltControlsIMG) TiltControlsIMG->color = scheme == 2 ? colorSelect : colorUnSelect;
}

void IngameManager::SetValues() {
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

void IngameManager::SetButtonControls() {
    store().setInt("Controls", 0);
    tintControls(0);
}
void IngameManager::SetSteeringControls() {
    store().setInt("Controls", 1);
    tintControls(1);
}
void IngameManager::SettiltControls() {
    store().setInt("Controls", 2);
    tintControls(2);
}

void IngameManager::ControlSound() {
    int old = store().getInt("SoundControl", 0);
    if (ImgSoundOn) ImgSoundOn->setActive(old == 0);
    if (ImgSoundOff) ImgSoundOff->setActive(old != 0);
    store().setInt("SoundControl", old == 0 ? 1 : 0);
    float music = old == 0 ? 0.8f : 0.0f, clicks = old == 0 ? 1.0f : 0.0f;
    setVolume(BackGroundMusic, music);
    setVolume(ButtonClickSound, clicks);
    setVolume(ButtonBackSound, clicks);
}
