#pragma once
// Runs one demolition-derby match in "DerbyMode" and its try-out "DerbyModeTrial": reads the
// chosen arena and car, dresses the arena, spawns the player and the computer opponents with
// their position panels, runs the starting popup and the countdown, keeps the match timer, sends
// one random opponent after the player every so often, puts out health pickups, counts the
// opponents left and ends the match won (every opponent wrecked) or lost (the player's car
// wrecked, or one fall too many). Owns the rocket stock, the pause menu and the in-match
// settings. The cars (PlayerDerbyScript, aiDerbyScript) and pickups call back into it.
//
// The online arena reuses the match rules: the public steps below are its building blocks.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class FollowCamera;
class Image;
class Material;
class MeshRenderer;
class Text;
}  // namespace engine
class LevelDataDerbyModeScript;

class DerbyModeIGM : public engine::Component {
    RAVELOCK_COMPONENT(DerbyModeIGM)
  public:
    DerbyModeIGM();
    static DerbyModeIGM* instance();

    // --- state -------------------------------------------------------------------------------
    int currentLevel = 0;
    engine::Ref<engine::GameObject> Player;
    engine::Transform* spawnPoint = nullptr;
    std::vector<engine::Ref<engine::GameObject>> AICar;
    std::vector<engine::Ref<engine::GameObject>> positionpanel;
    float timer = 0;
    int minutes = 0, seconds = 0;
    bool useTimer = false;
    bool startGame = false;
    bool GameFinished = false;
    int TotalChancesleft = 2;
    int numberRocket = 1;
    int points = 0;
    float respawingtime = 0;
    bool useSteeringWheel = false;
    bool camAngle = true;
    float skyboxRotationSpeed = 0.5f;
    glm::vec4 colorSelect{1, 1, 1, 1};
    glm::vec4 colorUnSelect{1, 1, 1, 0.3f};
    bool Trial = false;
    int currentSkybox = 0;

    // --- scene references --------------------------------------------------------------------
    std::vector<engine::Template> PlayerVehicles;
    std::vector<engine::Template> OpponentPlayers;
    std::vector<LevelDataDerbyModeScript*> LevlesScript;  // index = level number; entry 0 unused
    engine::Template position;                            // the position panel
    engine::GameObject* positionCanvas = nullptr;
    engine::Template healthobject;
    engine::Template rocketTemplate;
    std::vector<engine::Material*> Skyboxes;
    bool Rotateskybox = true;
    std::vector<engine::MeshRenderer*> enviornmentMeshRenderer;
    std::vector<std::shared_ptr<engine::Material>> enviornmentMaterial;
    engine::FollowCamera* cameraScript = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::GameObject* PausePanel = nullptr;
    engine::GameObject* MissionCompletePanel = nullptr;
    engine::GameObject* MissionFailPanel = nullptr;
    engine::GameObject* timeFinishedPanel = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* CrackPanel = nullptr;
    engine::GameObject* startingPopup = nullptr;
    engine::GameObject* popRocket = nullptr;
    engine::GameObject* NextBTN = nullptr;
    engine::GameObject* buttonBot1 = nullptr;
    engine::GameObject* buttonBot2 = nullptr;
    std::vector<engine::GameObject*> OptionalItems;
    engine::Button* btnRocket = nullptr;
    engine::Text* StartRaceText = nullptr;
    engine::Text* TimeShow = nullptr;
    engine::Text* CarsLeftText = nullptr;
    engine::Text* ChancesLeftText = nullptr;
    engine::Text* TotalPoints = nullptr;
    engine::Text* currentPoints = nullptr;
    engine::Text* txtPointsX3 = nullptr;
    engine::Text* textNumberRocket = nullptr;
    engine::Image* HealthImage = nullptr;
    engine::Image* ButtonsControlIMG = nullptr;
    engine::Image* SteeringControlsIMG = nullptr;
    engine::Image* TiltControlsIMG = nullptr;
    engine::GameObject* ImgSoundOn = nullptr;
    engine::GameObject* ImgSoundOff = nullptr;
    engine::AudioSource* BackGroundMusic = nullptr;
    engine::AudioSource* ButtonClickSound = nullptr;
    engine::AudioSource* ButtonBackSound = nullptr;
    engine::AudioSource* countdownBeep = nullptr;  // plays with " 3 ", " 2 ", " 1 "
    engine::AudioSource* startTone = nullptr;      // plays with " START "
    std::shared_ptr<engine::AudioClip> SoundBG1, SoundBG2;

    // --- hooks -------------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    // --- called by the cars and pickups ----------------------------------------------------
    virtual void RemoveCar(engine::GameObject* car);
    virtual void MissionFail();
    void playerHit();
    void showCarckPanel();
    void startSpawnHealthObj();
    void EarnRocket();
    void StartChasing();

    // --- buttons -----------------------------------------------------------------------------
    void startTheRace();
    void WatchAdsGetRocket();
    void ClickButtonRocket();
    void WatchAdsGetRocketPopup();
    void PauseButton(engine::GameObject* panel);
    void ResumeButton(engine::GameObject* panel);
    void RestartLevel();
    void NextLevel();
    void LoadScene(const std::string& name);
    void modeSelectionClick();
    void ExtraTimeBTN();
    void CollectReward();
    void WatchAdsX2Reward();
    void SetButtonControls();
    void SetSteeringControls();
    void SettiltControls();
    void ControlSound();
    void camAngleChange();
    void ActivatePanel(engine::GameObject* panel);
    void DeactivatePanel(engine::GameObject* panel);
    void playButtonSound();
    void playButtonBackSound();
    void LevelFail();

    // --- steps (public for the online arena and for tests) -----------------------------------
    void SetControls();
    void CheckSound();
    void SetValues();
    void HideObjects();
    void ShowObjects();
    void startRace();
    void chasePlayer();
    void LevelFinished();
    virtual void ShowLevelComplete();
    void CalculatePoints();
    void UnlockNextLevel();
    void TimeFinished();
    void ExtraTimeSuccess();
    void WatchAdsX2RewardSuccess();
    void WatchAdsGetRocketSuccess();
    void WatchAdsGetRocketPopupSuccess();
    void HideCrackPanel();
    // The opponent with the lowest health, the earliest one on ties; null with none left.
    engine::GameObject* GetCarAITarget() const;
    // Creates one health pickup now on a free spawn point (none when every point holds one).
    engine::GameObject* SpawnHealthNow();
    int healthStanding() const;
    int recordCount() const { return static_cast<int>(LevlesScript.size()); }
    LevelDataDerbyModeScript* record() const;

  protected:
    void SpawnPlayerVehicle();
    void freeze(engine::GameObject* car, bool frozen);

  private:
    void setEnviornment();
    void SpawnOpponentVehicle();
    void CalculateTime();
    void setPlayerKinematic(bool on);
    void tintControls(int scheme);
    void updateRocketText();
    engine::Routine StartingRace();
    engine::Routine SpawnHealthObject();
    engine::Routine HideText();
    engine::Routine ShowMissionFail();
    std::vector<engine::Ref<engine::GameObject>> healthOnSpot_;
    int healthRuns_ = 0;
    int chaseRuns_ = 0;
    int hideTextRuns_ = 0;
    bool timeRed_ = false, timeGreen_ = false;
};
