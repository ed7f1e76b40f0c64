/*
 * Drives one stunt level as a chain of phases. The scene start picks level and car, spawns the car
 * at the record's spawn point and hands the camera to the intro mount; SkipBtn ends the intro,
 * gives the camera back and starts the clock; LevelFinished freezes the outcome and, three seconds
 * later, ShowLevelComplete pays and unlocks. The useTimer and GameFinished flags decide what each
 * frame does, and currentLevel, checked once at the start, indexes the records throughout.
 * PlayerScript on the spawned car reports the finish and, through a static event, each respawn.
 */
#include "modes/stunt/IngameManager.h"

#include "core/GameManager.h"
#include "core/TypeTextGirl.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/common/TimeFinished.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "services/ads/AdsManager.h"

// The base gets its rules before any member of this class exists, which works because stuntRules
// is static. The operations and fields below make methods and state reachable by name; those given
// as lambdas are worked out at each read, so they follow Player and spawnPoint as these change.
IngameManager::IngameManager() : PlaySession(stuntRules()) {
    operation("LevelFinished", [this] { LevelFinished(); });
    operation("SkipBtn", [this] { SkipBtn(); });
    operation("checkForold", [this] { checkForold(); });
    operation("LifeLost", [this] { LifeLost(); });
    operation("ExtraLifeSuccess", [this] { ExtraLifeSuccess(); });
    operation("LevelFailLives", [this] { LevelFailLives(); });
    operation("ResetCar", [this] { ResetCar(); });
    operation("ownadCloseClick", [this] { ownadCloseClick(); });
    operation("ownadClick", [this] { ownadClick(); });
    operation("ShowLevelComplete", [this] { ShowLevelComplete(); });

    levelFields();
    field("GameFinished", &GameFinished);
    playerFields();
    field("skyboxRotationSpeed", &skyboxRotationSpeed);
    field("currentSkybox", &currentSkybox);
    field("Player", [this] { return engine::Value(Player); });
    // Whether the car has left its start (more than a metre away): what the player's hands did.
    field("playerLeftStart", [this] {
        // False until both the car and a spawn point exist. The distance is a straight line in 3D,
        // so a drop counts as well as driving; exactly 1 m still reads as not left.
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

PlaySession::Rules IngameManager::stuntRules() {
    return {
        .logTag = "stunt",
        .levelNoun = "a level",
        .fallback = "playing level 1",
        .qualityWhenRoomy = 4,
        .farClipWhenRoomy = 500,
        .farClipWhenTight = 300,
        .checkedMusicVolume = 0.5f,
        .resumeReappliesSettings = true,
        // Only a level being driven pauses: not the intro, a result panel or the lives count.
        .backPauses = BackPauses::WhileTimed,
        .extraTimeForVideo = true,
        // A failure on the first level is not worth an interstitial.
        .failMarkerFromLevel = 2,
    };
}

// Gives null for a number outside the list and for an empty slot such as entry 0, so callers test
// the result instead of checking the index themselves.
LevelDataScript* IngameManager::record() const {
    return currentLevel >= 0 && currentLevel < recordCount() ? LevlesScript[currentLevel] : nullptr;
}

IngameManager* IngameManager::instance() {
    return engine::Instance<IngameManager>::get();
}

// Must happen before the car is spawned in start: the car's PlayerScript looks up instance() in
// its own start to find the level's checkpoints.
void IngameManager::awake() {
    engine::Instance<IngameManager>::offer(this);
    LevelController::setActive(this, *this);
}

void IngameManager::onEnable() {
    // Keeps one listener at a time. A second add would overwrite the stored handle, and the first
    // listener could then no longer be removed.
    if (!listening_) {
        oldCarListener_ = PlayerScript::oldCarDialogControl().add([this] { checkForold(); });
        listening_ = true;
    }
}

void IngameManager::onDisable() {
    // The event is static and outlives this object, while the listener holds `this`; left in
    // place, a later respawn would call into a dead controller.
    if (listening_) PlayerScript::oldCarDialogControl().remove(oldCarListener_);
    listening_ = false;
    // Also drops a ShowLevelComplete still waiting out its three seconds, so no reward is paid
    // after the controller is switched off.
    cancelInvoke();
    stopAllRoutines();
}

// ---------------------------------------------------------------------------------------------
// Scene start
// ---------------------------------------------------------------------------------------------

void IngameManager::start() {
    // 1. Quality and view distance follow the device's memory.
    applyQuality();
    // 2.
    store().setInt("RewardWacthed", 0);
    resetPlay();
    // 3, 4.
    showRandomSky();
    SetControls();
    // 5, 6.
    setEnviornment();
    // Needs setEnviornment first: the pose comes from spawnPoint and the weakening of old cars
    // from the checked currentLevel.
    SpawnPlayerVehicle();
    // 7, 8.
    HideObjects();
    // Follows the spawn, so the follow camera already has its target when it is switched off here
    // and SkipBtn only has to switch it on again.
    ShowEnviornment();
    // 9, 10.
    CheckSound();
    SetValues();
    uncoverPlay();
    // 11.
    startMusic();
}

void IngameManager::setEnviornment() {
    int records = recordCount();
    // A stored level outside the list would index past the records: fall back to the first.
    currentLevel = checkedLevel(store().getInt(GameManager::CurrentLevel, 0), records,
                                [this](int l) { return LevlesScript[l] != nullptr; });
    // With one entry or none there is no playable level, as entry 0 is unused. Testing the count
    // first also keeps an empty list from being indexed. On this way out spawnPoint and timer stay
    // as they were, and no track is shown.
    if (records <= 1 || !LevlesScript[currentLevel]) return;
    LevelDataScript* rec = LevlesScript[currentLevel];
    rec->gameObject().setActive(true);
    spawnPoint = rec->spawnPoint;
    timer = rec->LevelTimer;
    // The intro shows the whole time of the level; the countdown itself starts with play.
    if (currentLevel < 4) {
        // Levels below 4 ignore the record's LevelTimer on the display; CalculateTime uses the
        // same limit, and the two must change together.
        if (TimeShow) TimeShow->text = "UNLIMITED";
    } else {
        showLevelTime();
    }
}

void IngameManager::SpawnPlayerVehicle() {
    if (PlayerVehicles.empty()) return;
    // The checked number is kept in selectedCar_ so that checkForold judges the car really
    // spawned, not the stored choice.
    int car = checkedCar(static_cast<int>(PlayerVehicles.size()));
    selectedCar_ = car;
    // Without a spawn point the car stands at the origin, unturned: glm's quaternion takes w
    // first, so (1, 0, 0, 0) is the identity.
    glm::vec3 pos = spawnPoint ? spawnPoint->position() : glm::vec3(0);
    glm::quat rot = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);
    Player = PlayerVehicles[car].instantiate(pos, rot);
    if (!Player) return;
    Player->setTag("Player");
    // Added only if the template has none; two of them would handle the finish, the coins and each
    // fall twice.
    if (!Player->getComponent<PlayerScript>()) Player->addComponent<PlayerScript>();
    if (cameraScript) cameraScript->setTarget(Player);
    if (auto* cc = Player->getComponent<engine::CarController>())
        weakenOldCar(*cc, car, currentLevel);
}

void IngameManager::weakenOldCar(engine::CarController& cc, int car, int level) {
    // Older cars are weaker on later levels.
    if (car == 0 && level >= 4) {
        // Divides what the car has now, so it must run once per spawned car: a top speed of 150
        // becomes 60 for car 0 on level 4, and a second call would make it 24. On level 3 the car
        // keeps its full speed.
        cc.setMaxSpeed(cc.maxspeed() / 2.5f);
        cc.setMaxEngineRpm(cc.maxEngineRpm() / 2.5f);
    } else if (car == 1 && level >= 6) {
        cc.setMaxSpeed(cc.maxspeed() / 3.0f);
        cc.setMaxEngineRpm(cc.maxEngineRpm() / 3.0f);
    } else if (car == 2 && level >= 8) {
        // Fixed values here, unlike the divisions above, so the car's own figures don't matter and
        // repeating the call changes nothing.
        cc.setMaxSpeed(100);
        cc.setMaxEngineRpm(3200);
    }
}

void IngameManager::ShowEnviornment() {
    // The follow camera would otherwise keep moving the camera object and fight the pose given by
    // the intro mount.
    if (cameraScript) cameraScript->setEnabled(false);
    if (SkipButton) SkipButton->setActive(true);
    LevelDataScript* rec = record();
    if (cameraObject && rec && rec->CameraPosition) {
        // As a child with a zero local position the camera sits exactly on the mount and goes
        // wherever the mount is moved.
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
    // The camera leaves the mount before the mount is deactivated below; still a child, it would
    // go inactive with it and the view would be lost.
    if (cameraObject) cameraObject->setParent(nullptr);
    if (SkipButton) SkipButton->setActive(false);
    ShowObjects();
    if (cameraScript) cameraScript->setEnabled(true);
    // From here update counts the time, so the length of the intro costs the player nothing.
    useTimer = true;
    LevelDataScript* rec = record();
    if (rec && rec->CameraPosition) rec->CameraPosition->gameObject().setActive(false);
    if (store().getInt(GameManager::TutShow, 0) == 0 && tutoObjects) tutoObjects->setActive(true);
}

void IngameManager::update() {
    rotateSky();
    // Time runs only between SkipBtn and LevelFinished. The sky and the back key are handled in
    // every phase, the intro and the result included.
    if (useTimer && !GameFinished) CalculateTime();
    handleBackKey();
}

void IngameManager::CalculateTime() {
    // The first levels are untimed.
    if (currentLevel < 4) {
        // Returning before countDown means the time cannot run out here: level 3 never counts,
        // level 4 is the first that does.
        if (TimeShow) TimeShow->text = "UNLIMITED";
        return;
    }
    countDown();
}

void IngameManager::lateUpdate() {
    // LevelFinished parks the camera at the finish; this turns it towards the car while it rolls
    // out, after the frame's updates have run.
    if (GameFinished && cameraObject && Player)
        cameraObject->transform().lookAt(Player->transform().position(), glm::vec3(0, 1, 0));
}

// ---------------------------------------------------------------------------------------------
// Finish and rewards
// ---------------------------------------------------------------------------------------------

void IngameManager::LevelFinished() {
    // Reachable both from the finish trigger and as a named operation; the flag makes later calls
    // do nothing, so the reward is scheduled once.
    if (GameFinished) return;
    // Switched off before the camera is placed, or the follow script would pull it away from the
    // finish view again.
    if (cameraScript) cameraScript->setEnabled(false);
    LevelDataScript* rec = record();
    if (cameraObject && rec && rec->finishCameraTargetPosition) {
        cameraObject->setParent(nullptr);
        cameraObject->transform().setPosition(rec->finishCameraTargetPosition->position());
        cameraObject->transform().setRotation(rec->finishCameraTargetPosition->rotation());
    }
    // Stops the countdown in update and starts the camera tracking in lateUpdate.
    GameFinished = true;
    // A finish wins over a failure already on screen, so the two result panels don't overlap.
    if (MissionFailPanel && MissionFailPanel->activeSelf()) MissionFailPanel->setActive(false);
    HideObjects();
    invoke("ShowLevelComplete", 3.0f, [this] { ShowLevelComplete(); });
}

void IngameManager::ShowLevelComplete() {
    // ModeLocks climbs one step per finish: 0 to 1 opens derby from level 6, 1 to 2 opens racing
    // from level 10. A player at 0 who finishes level 10 gets derby now, and racing on the next
    // finish of level 10 or higher.
    int locks = store().getInt(GameManager::ModeLocks, 0);
    if (currentLevel >= 10 && locks == 1) {
        store().setInt(GameManager::ModeLocks, 2);
        if (modeDialogue) modeDialogue->setActive(true);
        if (textUnlockMode) textUnlockMode->text = "NEW MODE RACING UNLOCKED!";
    } else if (currentLevel >= 6 && locks == 0) {
        store().setInt(GameManager::ModeLocks, 1);
        if (modeDialogue) modeDialogue->setActive(true);
        if (textUnlockMode) textUnlockMode->text = "NEW MODE DERBY UNLOCKED!";
    }
    openLevelComplete();
    CalculatePoints();
    UnlockNextLevel();
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

void IngameManager::CalculatePoints() {
    // Adds to points, so each call pays again; LevelFinished's guard keeps the normal path to one.
    // Without a HUD the points gathered while driving count as 0.
    points += MissionComplete::Reward(Mode::Stunts, currentLevel, hud() ? hud()->pointsGamePlay : 0,
                                      false);
    // The total is read from the store after the Reward call, while the other two texts show this
    // session's points: 500 gives "500" and "1500".
    if (TotalPoints) TotalPoints->text = std::to_string(store().getInt(GameManager::TotalPoint, 0));
    if (currentPoints) currentPoints->text = std::to_string(points);
    if (txtPointsX3) txtPointsX3->text = std::to_string(points * 3);
}

void IngameManager::UnlockNextLevel() {
    // The count includes unused entry 0, so with 11 records the highest level is 10.
    recordProgress(GameManager::HighLevelStunt, recordCount());
}

bool IngameManager::holdNextLevel() {
    // Tells whether any car in the range, both ends included, has a non-zero "car<i>" entry in the
    // store.
    auto anyCar = [](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (store().getInt("car" + std::to_string(i), 0) != 0) return true;
        return false;
    };
    // currentLevel is the level just played, so 7 guards the way to 8. A player owning only car 2
    // passes here but is held after level 8, where cars 3 to 6 count; true means the notice was
    // chosen instead of moving on.
    if (currentLevel == 7 && !anyCar(2, 6)) {
        if (hud()) hud()->ShowPopNotiUnlockCar(2);
        return true;
    }
    if (currentLevel == 8 && !anyCar(3, 6)) {
        if (hud()) hud()->ShowPopNotiUnlockCar(3);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Ads, lives, give-up
// ---------------------------------------------------------------------------------------------

void IngameManager::ownadCloseClick() {
    if (ownAd) ownAd->setActive(false);
}
void IngameManager::ownadClick() {
    if (ownAd) ownAd->setActive(false);
}
void IngameManager::ResetCar() {
    resetCarForALife();
}

void IngameManager::respawnPlayer() {
    // Respawn handles the lives itself, so nothing is deducted here; without a car the call does
    // nothing.
    if (auto* ps = Player ? Player->getComponent<PlayerScript>() : nullptr) ps->Respawn();
}

void IngameManager::LifeLost() {
    freezeForLives();
}

void IngameManager::ExtraLifeSuccess() {
    playOnWithLives();
}

void IngameManager::LevelFailLives() {
    // The clock returns to normal speed first, so whatever the fail screen runs on game time can
    // advance.
    engine::Time::setTimeScale(1);
    if (hud()) hud()->CallGirl(TypeTextGirl::Lose);
    if (MissionFailPanel) MissionFailPanel->setActive(true);
    if (auto* ads = AdsManager::Instance()) ads->ShowAdsGameOver();
}

// ---------------------------------------------------------------------------------------------
// Old cars
// ---------------------------------------------------------------------------------------------

void IngameManager::checkForold() {
    // The car actually driven: a stored number outside the list was played as car 0.
    int car = selectedCar_;
    // Runs on every respawn and stays null when no warning applies. Cars 0 and 1 are warned from
    // level 8 and car 2 from level 9, so car 2 on level 8 shows nothing, nor does car 3 on any
    // level.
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
