#pragma once
// What every play scene's controller does the same way, whatever the mode: the scene references
// they all hold, the sky, the pause panel's settings (control scheme, sound, camera distance),
// pause and resume, the match clock, time-up and extra time, collecting and tripling the
// reward, the ways out of the scene, hiding and showing the in-play controls, and the Back key.
// The stunt (IngameManager), race (RaceModeIGM) and derby (DerbyModeIGM) controllers derive
// from it; the online arena derives from the derby's.
//
// Where the modes differ in these, each says so once, in the Rules it hands the constructor;
// what only one mode has (its level record, its cars, its result) stays in that mode.
//
// Contract: the shared operations (PauseButton, ResumeButton, RestartLevel, NextLevel,
// LoadScene, modeSelectionClick, ExtraTimeBTN, ExtraTimeSuccess, CollectReward,
// WatchAdsX2Reward, WatchAdsX2RewardSuccess, SetButtonControls, SetSteeringControls,
// SettiltControls, ControlSound, camAngleChange, ActivatePanel, DeactivatePanel,
// playButtonSound, playButtonBackSound, TimeFinished, LevelFail) are registered here under
// those names; each mode registers its own fields, the shared ones through levelFields() and
// playerFields() where its order has them. Main thread only, one per play scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modes/common/MatchClock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class FollowCamera;
class Image;
class Material;
class SettingsStore;
class Text;
class Transform;
}  // namespace engine
namespace results {
struct ResultPanels;
}
struct PlayScene;
class UIGamePlay;

class PlaySession : public engine::Component {
  public:
    // When the Back key may pause play (it always closes a popup first, and never pauses a
    // frozen game: a result panel, the time-up panel, the lives-lost count).
    enum class BackPauses {
        WhileTimed,   // only while the level's time runs (not in a stunt's intro fly-over)
        FromTheGrid,  // from the scene's start until the match is decided
        OncePlaying,  // once the player has been let go (not on a derby's starting card)
    };

    struct Rules {
        // For the log: the mode, what a stored level number must name, what is played instead.
        const char* logTag = "play";
        const char* levelNoun = "a level";
        const char* fallback = "playing level 1";
        // Render quality with more than 1 GB of memory (2 with less), and the camera's far clip
        // in either case (0: the camera keeps its own).
        int qualityWhenRoomy = 5;
        float farClipWhenRoomy = 0, farClipWhenTight = 0;
        // The music volume CheckSound gives with the sound on (the pause panel's own 0.8).
        float checkedMusicVolume = 0.8f;
        // Resume reads the control scheme and the sound setting again.
        bool resumeReappliesSettings = false;
        // Resume shows the in-play controls only once the player has been let go.
        bool resumeWaitsForPlay = false;
        BackPauses backPauses = BackPauses::FromTheGrid;
        // The time-up panel's extra minute comes for a rewarded video, or at once.
        bool extraTimeForVideo = true;
        // The clock ends the level at 0 (the online arena's runs on unseen instead).
        bool timesOut = true;
        // Pausing raises the pause-ad markers ("pausead" alternates, "PauseAdCallDB" is set).
        bool pauseAdMarkers = false;
        // A failure raises "LvlFailedAdCallDB" from this level on (never in a try-out).
        int failMarkerFromLevel = 1;
    };

    explicit PlaySession(Rules rules);
    ~PlaySession() override;

    // --- state -------------------------------------------------------------------------------
    int currentLevel = 1;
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
    bool Trial = false;  // a try-out: no progress, no ad markers
    int currentSkybox = 0;

    // --- scene references --------------------------------------------------------------------
    std::vector<engine::Template> PlayerVehicles;
    std::vector<engine::Material*> Skyboxes;
    bool Rotateskybox = true;
    engine::GameObject* cameraObject = nullptr;  // the follow camera's object
    engine::FollowCamera* cameraScript = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::GameObject* pausePanel = nullptr;  // opened and closed by the Back key too
    engine::GameObject* MissionCompletePanel = nullptr;
    engine::GameObject* MissionFailPanel = nullptr;
    engine::GameObject* timeFinishedPanel = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* NextBTN = nullptr;
    engine::GameObject* buttonBot1 = nullptr;
    engine::GameObject* buttonBot2 = nullptr;
    std::vector<engine::GameObject*> OptionalItems;  // the in-play controls
    engine::Text* TimeShow = nullptr;
    engine::Text* TotalPoints = nullptr;
    engine::Text* currentPoints = nullptr;
    engine::Text* txtPointsX3 = nullptr;
    engine::Text* LevelFailInfo = nullptr;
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
    // Takes what the play-scene builder made that every mode holds: camera, skies, sounds,
    // timer, pause panel and its settings, result panels and loading cover.
    void usePlayScene(const PlayScene& scene);

    // --- buttons -----------------------------------------------------------------------------
    void PauseButton(engine::GameObject* panel);
    void ResumeButton(engine::GameObject* panel);
    void RestartLevel();
    // To the next level, unless the rating popup is due first (after level 3) or the mode holds
    // the player back.
    void NextLevel();
    void LoadScene(const std::string& name);
    void modeSelectionClick();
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
    void playButtonSound();
    void playButtonBackSound();
    void LevelFail();
    // The device Back key: closes the top-most popup, else resumes from pause, else pauses.
    void BackKey();

    // --- steps -------------------------------------------------------------------------------
    void TimeFinished();
    void SetControls();
    void CheckSound();
    void SetValues();
    void HideObjects();
    void ShowObjects();
    // A random owned sky of the scene's skyCount: 0 and 1 always, "Skybox" + i when bought.
    static int pickSky(int skyCount);

  protected:
    // The stored settings and progress, and the scene's in-game overlay (null in a bare scene).
    static engine::SettingsStore& store();
    static UIGamePlay* hud();

    // --- what a mode tells the shared rules --------------------------------------------------
    // The player's car, or null before it is spawned.
    virtual engine::GameObject* playerCar() const = 0;
    // Whether the player has been let go (the intro, the lights or the countdown are over).
    virtual bool playing() const { return true; }
    // The mode's own popups the Back key closes, the top-most first.
    virtual std::vector<engine::GameObject*> ownPopups() const { return {}; }
    // Closes one of them for the Back key (a card that stopped play lets it go on).
    virtual void closeOwnPopup(engine::GameObject* popup) { DeactivatePanel(popup); }
    // NextLevel asks this after the rating gate: true when the mode has shown why not.
    virtual bool holdNextLevel() { return false; }
    // The mode's own in-play controls beside OptionalItems.
    virtual void showOwnControls(bool /*shown*/) {}
    // The mode's sound effects, muted while the sound is off (music and clicks go by volume).
    virtual std::vector<engine::AudioSource*> effectSounds() const { return {}; }
    // Puts the player's car back at its last checkpoint.
    virtual void respawnPlayer() {}

    // --- steps the modes call ----------------------------------------------------------------
    // Time scale 1 and the listener at full volume: how every play scene starts.
    void resetPlay();
    // Picks a random owned sky and shows it.
    void showRandomSky();
    void showSky(int index);
    void rotateSky();
    void applyQuality();
    // One of the two tracks, looping.
    void startMusic();
    // The failure panel and the loading cover hidden: play can be seen.
    void uncoverPlay();
    // `stored` when `present` says it is one of the records 1 .. records - 1, else 1 (logged).
    int checkedLevel(int stored, int records, const std::function<bool(int)>& present) const;
    // The stored car when it is one of `cars`, else car 0 (logged).
    int checkedCar(int cars) const;
    // The level's whole time in the timer box, before it counts.
    void showLevelTime();
    // One counted frame of the clock: the timer box follows, and at 0 the time is up (where the
    // mode times out).
    MatchClock::Tick countDown();
    // The Back key, and the camera key (C, the controller's right shoulder) while the player
    // drives: the pause panel's camera button without opening the panel.
    void handleBackKey();
    void setPlayerKinematic(bool on);
    // The overlay's lives: play freezes while the lives-lost count is up, and goes on with the
    // car put back after a video bought more.
    void freezeForLives();
    void playOnWithLives();
    // The reset button: the car back at its last checkpoint for a life, or the lives popup.
    void resetCarForALife();
    // The level-complete panel opens with its countdown and the win is counted; the clock stops.
    void openLevelComplete();
    // A level won outside a try-out: the interstitial marker, no Next after the last of
    // `records` levels, and `highKey` (the mode's highest level open) raised to the next one.
    void recordProgress(std::string_view highKey, int records);
    // The fields every mode shows first: the level and its clock.
    void levelFields();
    // And the player's: the reward so far, the steering and the camera.
    void playerFields();
    // The mode's sound effects follow the stored sound setting.
    void muteEffects();
    // Pays `multiple` times the points into the balance (saturating at its top) and sends the
    // coin burst from the overlay's start point `effect`; the result panel's buttons move on.
    void payReward(int multiple, int effect);
    void tintControls(int scheme);

    MatchClock clock_;

  private:
    void setVolumes(float music, float clicks);
    Rules rules_;
};
