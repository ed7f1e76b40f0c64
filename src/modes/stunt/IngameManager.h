#pragma once
// Runs one stunt level in the scene "Game": reads the chosen level and car, shows the track and a
// random owned sky, places the car, runs the intro camera, counts the time down, weakens old cars,
// pauses and resumes, handles time-up, lives lost and give-up, and on a finish pays the reward,
// raises the stored progress, opens new modes and asks for an interstitial.
#include <string>
#include <vector>

#include "core/LevelController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class CarController;
class FollowCamera;
class Image;
class Material;
class Text;
}  // namespace engine
class LevelDataScript;
namespace results {
struct ResultPanels;
}

class IngameManager : public engine::Component, public LevelController {
    RAVELOCK_COMPONENT(IngameManager)
  public:
    IngameManager();
    ~IngameManager() override;
    static IngameManager* instance();

    // --- state -------------------------------------------------------------------------------
    int currentLevel = 1;
    engine::GameObject* Player = nullptr;
    engine::Transform* spawnPoint = nullptr;
    float timer = 0;
    int minutes = 0, seconds = 0;
    bool useTimer = false;
    bool GameFinished = false;
    int points = 0;
    bool useSteeringWheel = false;
    bool camAngle = true;
    float skyboxRotationSpeed = 0.5f;
    glm::vec4 colorSelect{1, 1, 1, 1};
    glm::vec4 colorUnSelect{1, 1, 1, 0.3f};
    int currentSkybox = 0;

    // --- scene references --------------------------------------------------------------------
    std::vector<engine::Template> PlayerVehicles;
    std::vector<LevelDataScript*> LevlesScript;  // index = level number; entry 0 unused
    std::vector<engine::Material*> Skyboxes;
    bool Rotateskybox = true;
    engine::GameObject* cameraObject = nullptr;  // the follow camera's object
    engine::FollowCamera* cameraScript = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::GameObject* MissionCompletePanel = nullptr;
    engine::GameObject* MissionFailPanel = nullptr;
    engine::GameObject* timeFinishedPanel = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* pausePanel = nullptr;  // opened and closed by the Back key too
    engine::GameObject* modeDialogue = nullptr;
    engine::Text* textUnlockMode = nullptr;
    engine::GameObject* oldCarShowDialogue = nullptr;
    engine::Text* oldcarText = nullptr;
    engine::GameObject* tutoObjects = nullptr;
    engine::GameObject* ownAd = nullptr;
    engine::GameObject* NextBTN = nullptr;
    engine::GameObject* SkipButton = nullptr;
    engine::GameObject* buttonBot1 = nullptr;
    engine::GameObject* buttonBot2 = nullptr;
    std::vector<engine::GameObject*> OptionalItems;
    engine::Text* TimeShow = nullptr;
    engine::Text* TotalPoints = nullptr;
    engine::Text* currentPoints = nullptr;
    engine::Text* txtPointsX3 = nullptr;
    engine::Image* ButtonsControlIMG = nullptr;
    engine::Image* SteeringControlsIMG = nullptr;
    engine::Image* TiltControlsIMG = nullptr;
    engine::GameObject* ImgSoundOn = nullptr;
    engine::GameObject* ImgSoundOff = nullptr;
    engine::AudioSource* BackGroundMusic = nullptr;
    engine::AudioSource* ButtonClickSound = nullptr;
    engine::AudioSource* ButtonBackSound = nullptr;
    std::shared_ptr<engine::AudioClip> SoundBG1, SoundBG2;

    // Takes the result panels' parts built by results::buildResultPanels.
    void useResultPanels(const results::ResultPanels& panels);

    // --- hooks -------------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

    // --- called by other parts ---------------------------------------------------------------
    void LevelFinished();
    void SkipBtn();
    void checkForold();
    void LifeLost() override;
    void ExtraLifeSuccess() override;
    void LevelFailLives() override;

    // --- buttons -----------------------------------------------------------------------------
    void PauseButton(engine::GameObject* panel);
    void ResumeButton(engine::GameObject* panel);
    void RestartLevel();
    void NextLevel();
    void LoadScene(const std::string& name);
    void modeSelectionClick();
    void ResetCar();
    void LevelFail();
    void ExtraTimeBTN();
    void ExtraTimeSuccess();
    void CollectReward();
    void WatchAdsX2Reward();
    void WatchAdsX2RewardSuccess();
    void SetButtonControls();
    void SetSteeringControls();
    void SettiltControls();
    void ControlSound();
    void camAngleChange();
    void ActivatePanel(engine::GameObject* panel);
    void DeactivatePanel(engine::GameObject* panel);
    void ownadCloseClick();
    void ownadClick();
    void playButtonSound();
    void playButtonBackSound();

    // --- steps (public so tests can reach them) -----------------------------------------------
    void ShowLevelComplete();
    void TimeFinished();
    void SetControls();
    void CheckSound();
    void SetValues();
    void HideObjects();
    void ShowObjects();
    void CalculatePoints();
    void UnlockNextLevel();
    // The Back key: closes the top-most popup, else pauses play or resumes it.
    void BackKey();
    int recordCount() const { return static_cast<int>(LevlesScript.size()); }
    // A random owned sky of the scene's skyCount: 0 and 1 always, "Skybox" + i when bought.
    static int pickSky(int skyCount);
    // What an old car loses on later levels: car 0 from level 4, car 1 from 6, car 2 from 8.
    static void weakenOldCar(engine::CarController& cc, int car, int level);

  private:
    void setEnviornment();
    void SpawnPlayerVehicle();
    void ShowEnviornment();
    void CalculateTime();
    void setPlayerKinematic(bool on);
    void tintControls(int scheme);
    int selectedCar_ = 0;  // the garage number of the car spawned
    int oldCarListener_ = 0;
    bool listening_ = false;
    bool timeRed_ = false, timeGreen_ = false;
};
