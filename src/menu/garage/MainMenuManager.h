#pragma once
// The main menu's controller, with two roles:
//   - the garage: one of the 18 cars on the turntable, stepping through them, the car list with
//     its highlight and lock icons, three stat bars, buying with coins, unlocking by rewarded
//     videos, painting, the 1000-coin video and the car that will be driven ("SelectedVehicle");
//   - mode and level selection: the menu start sequence, the three generated level lists, the
//     mode unlocks, the try-outs, the loading cover and scene loads, control-scheme and sound
//     settings and the quit confirmation on the Back key.
//
// One live instance per menu scene (MainMenuManager::instance(), the first one to wake). Fields
// named like the scene objects they stand for are wired by the scene (menu::buildMainMenuParts);
// any of them may be missing, in which case the steps that need it are skipped.
//
// Life cycle: start() runs the menu start sequence once; update() watches the Back key; when the
// component is disabled its routines stop (the engine stops them with the object, and onDisable
// stops them with the component).
//
// Safety: stored values are used as indexes here ("SelectedVehicle", the car announced by a
// level, the level counts); every one is checked against the lists it indexes, and an index
// outside them is ignored or falls back to car 0 with a log line.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModeLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace engine {
class AudioSource;
class Image;
class Material;
class Text;
}  // namespace engine
class RotateCamera;

class MainMenuManager : public engine::Component {
    RAVELOCK_COMPONENT(MainMenuManager)
  public:
    static constexpr int kCarCount = 18;
    // The coin video pays this much.
    static constexpr int kCoinVideoReward = 1000;
    // Game seconds of the loading cover before a level's scene is asked for.
    static constexpr float kLoadingSeconds = 1.0f;
    static constexpr float kMusicVolume = 0.8f;

    // The live menu controller, null outside the menu.
    static MainMenuManager* instance();

    // --- garage --------------------------------------------------------------------------------
    int currentVehicle = 0;
    std::vector<engine::Template> PlayerVehicles;  // one per car, index = car number
    engine::Ref<engine::GameObject> Player;        // the car instance shown now
    engine::Ref<engine::GameObject> SpawnObject;   // pose of the shown car
    engine::Ref<RotateCamera> CameraScript;
    engine::Ref<engine::Text> vehiclePrice;
    std::vector<int> CarUnlockingPoints;  // price per car
    engine::Ref<engine::GameObject> PlayBTN;
    engine::Ref<engine::GameObject> BuyBTN;
    engine::Ref<engine::GameObject> insufficeintCoinsPanel;
    engine::Ref<engine::GameObject> buySuccessCoinsPanel;
    engine::Ref<engine::GameObject> ColorSelectionPanel;
    std::vector<std::shared_ptr<engine::Material>> CarsMAterial;  // paint per car
    std::vector<glm::vec4> Colors;                                // the palette
    std::vector<engine::Ref<engine::GameObject>> arrowCurentCar;
    std::vector<engine::Ref<engine::GameObject>> imgPopCurentCar;
    std::vector<engine::Ref<engine::GameObject>> imgLockCar;
    engine::Ref<engine::GameObject> btnWatchAdsUnlockCar;
    engine::Ref<engine::Text> txtCurrentCountWatchAds;
    engine::Ref<engine::Text> txtMaxCountWatchAds;
    engine::Ref<engine::Image> imageFillSpeed;
    engine::Ref<engine::Image> imageFillAcelerate;
    engine::Ref<engine::Image> imageFillControl;
    // Per-car constants: videos to unlock and the three stat bars (fill amounts 0..1).
    std::array<int, kCarCount> maxCountWatchAds{0,  1,  3,  7,  9,  10, 11, 12, 12,
                                                12, 15, 15, 15, 15, 15, 15, 15, 15};
    std::array<float, kCarCount> valueSpeed{0.3f, 0.35f, 0.4f, 0.45f, 0.55f, 0.65f,
                                            0.8f, 0.8f,  0.7f, 0.7f,  0.6f,  0.6f,
                                            0.6f, 0.6f,  0.6f, 0.6f,  0.6f,  0.6f};
    std::array<float, kCarCount> valueAcelerate{0.5f,   0.525f, 0.55f,  0.575f, 0.6f,   0.65f,
                                                0.75f,  0.75f,  0.675f, 0.675f, 0.625f, 0.625f,
                                                0.625f, 0.625f, 0.625f, 0.625f, 0.625f, 0.625f};
    std::array<float, kCarCount> valueControl{0.6f,  0.625f, 0.65f, 0.675f, 0.7f,  0.725f,
                                              0.75f, 0.75f,  0.75f, 0.75f,  0.85f, 0.85f,
                                              0.85f, 0.85f,  0.85f, 0.85f,  0.85f, 0.85f};

    // --- screens -------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> modeSelection;
    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<engine::GameObject> upperPanel;
    engine::Ref<engine::GameObject> MainMenuCar;
    engine::Ref<engine::GameObject> LevelSelectionPanel;
    engine::Ref<engine::GameObject> RaceLevelSelectionPanel;
    engine::Ref<engine::GameObject> DerbyLevelSelectionPanel;
    engine::Ref<engine::GameObject> PopUnlockMode;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::GameObject> privacyPolicy;
    engine::Ref<engine::GameObject> thanksGiving;
    engine::Ref<engine::GameObject> heli;
    engine::Ref<engine::GameObject> uiLogin7Day;
    engine::Ref<engine::GameObject> button7Day;
    float TimetoWait = 0.1f;  // loading cover at menu start, seconds

    // --- level lists ---------------------------------------------------------------------------
    engine::Template levelStuntsTemplate, levelRaceTemplate, levelDerbyTemplate;
    engine::Ref<engine::GameObject> levelStuntsParent, levelRaceParent, levelDerbyParent;
    int countLevelStunts = 0, countLevelRace = 0, countLevelDerby = 0;
    std::vector<engine::Ref<engine::GameObject>> ListLevelStunts, ListLevelRace, ListLevelDerby;

    // --- settings ------------------------------------------------------------------------------
    engine::Ref<engine::Image> ButtonsControlIMG, SteeringControlsIMG, TiltControlsIMG;
    glm::vec4 colorSelect{1, 1, 1, 1};
    glm::vec4 colorUnSelect{1, 1, 1, 0.3f};
    bool CheckSound = false;
    engine::Ref<engine::GameObject> ImgSoundOn, ImgSoundOff;
    engine::Ref<engine::AudioSource> BackGroundMusic, ButtonClickSound, ButtonBackSound;
    bool clearStoreOnStart = false;  // erase the whole store at every menu start (tests, QA)

    MainMenuManager();
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // --- garage operations ---------------------------------------------------------------------
    void NextCar();
    void PreviousCar();
    void ChangeCar(int number);
    void NextCarUnlockLV89(int levelCar);
    void UnlockCar(int levelCar);
    void CheckVehicle();
    void BuyVehicle();
    void SelectCar();
    void SetUpUnlockCar();
    void SetupListCar();
    engine::Routine EffectFillParam(float target, engine::Ref<engine::Image> image);
    void CheckBtnWatchAdsUnlockCar();
    void SetupTextWatchAdsUnlockCar();
    void WatchAdsUnlockCar();
    void WatchAdsUnlockCarSuccess();
    void UnlockCarByAds();
    void HideBtnWatchAdsUnlockCar();
    void ChangeColor(int colorIndex);
    void WatchAdsGet200Coin(int number);
    void WatchAdsGet200CoinSuccess(int number);
    void IncreaseTotalPoint(int point, glm::vec2 posStart);
    void EnableCameraScript();
    void DisableCameraScript();

    // --- mode and level selection --------------------------------------------------------------
    void CreateLevel();
    void UnlockNextLevel(int mode, int level);
    void Setvalues(int LevelNo);
    void LoadScene();
    void LoadRacingScene();
    void LoadDerbygScene();
    void StartLoadingScene();
    void ClickPlayTrial(int mode);
    void WatchAdsUnlockDerbyMode();
    void WatchAdsUnlockRacingMode();
    void WatchAdsUnlockDerbyModeSuccess();
    void WatchAdsUnlockRacingModeSuccess();
    void MoveStuntMode();
    // Open the list of an already open derby or race mode (the mode chooser's cards).
    void MoveDerbyMode();
    void MoveRacingMode();
    // Shows PopUnlockMode on the page of mode 1 (derby) or 2 (racing), as the lock overlays do.
    void ShowPopUnlockMode(int mode);
    void SetValues();
    void SetSteeringControls();
    void SettiltControls();
    void SetButtonControls();
    void ControlSound();
    void ShowPopExit();
    void ExitYesClick();
    void ExitNoClick();
    void ActivatePanel(engine::GameObject* panel);
    void DeactivatePanel(engine::GameObject* panel);
    void playButtonSound();
    void playButtonBackSound();
    void BackSceneStart();
    void BackSceneMenu();
    void CheckLogin7Day();
    void ShowPopLogin7D();

    // The highest open level of a list: "UnlockedLevels", "UnlockedRaceLevels" or
    // "UnlockedDerbyLevels" (default 1, never below 1); 1 for any other mode value.
    static int highestOpenLevel(int modeLevel);
    static std::string_view highestLevelKey(ModeLevel mode);
    // Car 0 always; another car when its "car" + index key is non-zero.
    static bool carOwned(int index);
    // Cars in the garage: the templates given, or all 18 when the scene gives none.
    int carCount() const;
    // Start cards still waiting for the one before them to close.
    int waitingStartCards() const { return static_cast<int>(startCards_.size()); }
    // Whether a scene load is on its way (the loading cover is up for it).
    bool loading() const { return loading_; }

    // Asked before a play scene loads for level `level`: why that level cannot be built ("file:
    // field: what is wrong"), or nothing when it can. The level files are read by the modes, a
    // layer above the menu, so the game installs the check when it registers its scenes; with
    // none installed every level loads.
    using LevelCheck = std::function<std::optional<std::string>(std::string_view scene, int level)>;
    static void setLevelCheck(LevelCheck check);
    // What the player is told when a level is refused.
    static constexpr std::string_view kLevelRefusedToast =
        "This level cannot be opened: its file is damaged.";

  private:
    void showCar(int index);
    // The three stat bars fill towards the shown car's values.
    void fillStatBars();
    void placeCar();
    bool validCar(int index) const;
    int price(int index) const;
    int carVideosNeeded(int index) const;
    void countVideoTowards(int car);
    void tintControls(int scheme);
    void applySound(bool on);
    void startLoad(std::string routineName, std::string scene, int currentLevel);
    engine::Routine LoadingRoutine(std::string scene);
    engine::Routine StartLoadingRoutine();
    void openModeList(engine::Ref<engine::GameObject>& list, int uiMode);
    std::vector<engine::Ref<engine::GameObject>>* listOf(int mode);
    void buildList(const engine::Template& tpl, engine::Ref<engine::GameObject>& parent, int count,
                   std::vector<engine::Ref<engine::GameObject>>& out);

    // The cards a start may open (privacy, welcome, calendar) come one after the other: the
    // first that is due shows, each later one once the card before it has closed.
    struct StartCard {
        engine::Ref<engine::GameObject> card;  // what is shown
        engine::Ref<engine::GameObject> up;    // active while the card is open
    };
    void queueStartCards();
    void advanceStartCards();
    std::vector<StartCard> startCards_;

    bool loading_ = false;
    bool exitHidMainPanel_ = false;  // the quit question hid these; No brings them back
    bool exitHidUpperPanel_ = false;
};
