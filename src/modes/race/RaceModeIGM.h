#pragma once
// Runs one race in the scene "SecondMode" (and its try-out "SecondModeTrial", where `Trial` is
// set): reads the chosen level and car, shows the level and a random owned sky, places the
// player and the opponents held on the grid, runs the starting lights, releases every car at
// green, counts the level's time down, keeps the race order, handles pause, time-up, lives and
// give-up, and decides the race when the player crosses the line: first place pays the reward,
// any other shows "Opponent Wins...".
#include <memory>
#include <string>
#include <vector>

#include "core/LevelController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class FollowCamera;
class Image;
class Material;
class Text;
}  // namespace engine
class LevelDataRaceModeScript;
namespace results {
struct ResultPanels;
}

class RaceModeIGM : public engine::Component, public LevelController {
    RAVELOCK_COMPONENT(RaceModeIGM)
  public:
    // The starting lights, in seconds of game time after the scene start.
    static constexpr float kLightsShown = 1.0f;
    static constexpr float kFirstRed = 2.5f;
    static constexpr float kGreen = 5.5f;
    // Physics layers of the player's car and the opponents' cars.
    static constexpr int kPlayerLayer = 8;
    static constexpr int kOpponentLayer = 10;

    RaceModeIGM();
    ~RaceModeIGM() override;
    static RaceModeIGM* instance();

    // --- state -------------------------------------------------------------------------------
    int currentLevel = 1;
    engine::GameObject* Player = nullptr;
    std::vector<engine::GameObject*> AICar;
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
    bool Trial = false;
    int currentSkybox = 0;
    bool raceStarted = false;  // the lights turned green
    int playerPosition = 0;    // 1-based place in the race order, shown on the HUD

    // --- scene references --------------------------------------------------------------------
    std::vector<engine::Template> PlayerVehicles;
    std::vector<engine::Template> OpponentPlayers;
    std::vector<LevelDataRaceModeScript*> LevlesScript;  // index = level number; entry 0 unused
    std::vector<engine::Material*> Skyboxes;
    bool Rotateskybox = true;
    engine::GameObject* cameraObject = nullptr;
    engine::FollowCamera* cameraScript = nullptr;
    engine::Camera* mainCamera = nullptr;
    std::vector<engine::Image*> Lights;
    std::string RedLight = "sprites/light_red";
    std::string GreenLight = "sprites/light_green";
    engine::GameObject* LightsPanel = nullptr;
    engine::GameObject* pausePanel = nullptr;  // opened and closed by the Back key too
    engine::GameObject* MissionCompletePanel = nullptr;
    engine::GameObject* MissionFailPanel = nullptr;
    engine::GameObject* timeFinishedPanel = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* controlButtons = nullptr;
    engine::GameObject* NextBTN = nullptr;
    engine::GameObject* SkipButton = nullptr;
    engine::GameObject* buttonBot1 = nullptr;
    engine::GameObject* buttonBot2 = nullptr;
    std::vector<engine::GameObject*> OptionalItems;
    engine::Text* TimeShow = nullptr;
    engine::Text* TotalPoints = nullptr;
    engine::Text* currentPoints = nullptr;
    engine::Text* txtPointsX3 = nullptr;
    engine::Text* LevelFailInfo = nullptr;
    engine::Text* PositionShow = nullptr;  // "2nd / 5"
    engine::Image* ButtonsControlIMG = nullptr;
    engine::Image* SteeringControlsIMG = nullptr;
    engine::Image* TiltControlsIMG = nullptr;
    engine::GameObject* ImgSoundOn = nullptr;
    engine::GameObject* ImgSoundOff = nullptr;
    engine::AudioSource* BackGroundMusic = nullptr;
    engine::AudioSource* ButtonClickSound = nullptr;
    engine::AudioSource* ButtonBackSound = nullptr;
    std::shared_ptr<engine::AudioClip> SoundBG1, SoundBG2;

    void useResultPanels(const results::ResultPanels& panels);
    LevelDataRaceModeScript* currentRecord() const;
    int recordCount() const { return static_cast<int>(LevlesScript.size()); }
    int carCount() const { return static_cast<int>(AICar.size()) + 1; }

    // --- hooks -------------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    // --- called by other parts ---------------------------------------------------------------
    void CheckPosition(int PositionNo, int type, engine::GameObject* car);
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
    void SkipBtn();
    void ExtraTimeBTN();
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
    void playButtonSound();
    void playButtonBackSound();
    // The device Back key: closes the top-most popup, resumes from pause, or pauses the race.
    void BackKey();

    // --- steps -------------------------------------------------------------------------------
    void ShowLevelComplete();
    void TimeFinished();
    void SetControls();
    void CheckSound();
    void SetValues();
    void HideObjects();
    void ShowObjects();
    void CalculatePoints();
    void startRace();
    // How far car `car` (0 = the player, i = opponent i - 1) has come along the course.
    float progressOf(int car) const {
        return car < static_cast<int>(progress_.size()) ? progress_[car] : 0;
    }
    static std::string ordinal(int place);  // "1st", "2nd", "3rd", "4th", …

  private:
    void setEnviornment();
    void SpawnPlayerVehicle();
    void SpawnOpponentVehicle();
    engine::Routine StartingLights();
    void CalculateTime();
    void updateRaceOrder();
    void setPlayerKinematic(bool on);
    void tintControls(int scheme);
    engine::GameObject* carAt(int i) const;
    std::vector<float> progress_;
    std::vector<int> nearest_;   // line index last found nearest, per car
    std::vector<int> finished_;  // finishing place per car (0 = still racing)
    int finishers_ = 0;
    bool timeRed_ = false, timeGreen_ = false;
};
