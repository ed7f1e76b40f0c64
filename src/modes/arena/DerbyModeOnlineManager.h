#pragma once
// Runs the online-style arena "DerbyModeOnline": the player against five named opponents with
// country flags, a ranking board of profile cards, and a safe zone that shrinks in the last
// 170 s of match time. Every match ends on the level-complete panel with the player's rank.
// Nothing goes over a network; the device only has to be online to enter (checked before
// anything is spawned).
//
// Set-up order when the scene starts: time scale and listener, music, the fixed sky (index 2),
// the arena record (always level 5), the loading overlay, the internet gate, the car picture,
// the player's car and card, the spawning routine (opponents 1, 2.5, 4, 5.5 and 7 s in, the
// overlay hidden at 8.5 s), the player's card sent last, the texts.
//
// Contract: one per arena scene, reachable through instance(). Cars report wrecks through
// RemoveCar(car, idCar, name) (opponents) and MissionFail() (the player); each car counts once.
#include <string>
#include <vector>

#include "modes/arena/OnlineMatchClock.h"
#include "modes/arena/OpponentNames.h"
#include "modes/arena/RankingBoard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace engine {
class AudioClip;
class AudioSource;
class FollowCamera;
class Image;
class Material;
class Text;
class Transform;
}  // namespace engine
class LevelDataDerbyModeScript;
namespace results {
struct ResultPanels;
}

class DerbyModeOnlineManager : public engine::Component {
    RAVELOCK_COMPONENT(DerbyModeOnlineManager)
  public:
    DerbyModeOnlineManager();
    ~DerbyModeOnlineManager() override;
    static DerbyModeOnlineManager* instance();

    // --- state -----------------------------------------------------------------------------------
    int maxAICar = 5;
    int currentLevel = 5;
    engine::GameObject* Player = nullptr;
    engine::Transform* spawnPoint = nullptr;
    std::vector<engine::GameObject*> AICar;  // opponents still in the match, in spawn order
    std::vector<engine::GameObject*> positionpanel;
    std::vector<engine::GameObject*> listProfileCarGamePlay;  // 0 the player's card
    float timer = 0;
    bool useTimer = true;  // the arena's timer always runs; it never times out
    bool startGame = false;
    bool GameFinished = false;
    int TotalChancesleft = 2;
    int numberRocket = 1;
    int points = 0;
    float respawingtime = 0;
    bool Trial = false;
    int currentSkybox = 2;
    // Kept by the ranking board; mirrored here under their own names.
    const RankingBoard& board() const { return board_; }
    bool theMatchIsOver() const { return board_.theMatchIsOver; }
    int rankPlayer() const { return board_.rankPlayer; }
    int countCarDestroy() const { return board_.countCarDestroy; }
    bool checkPlayWarning() const { return clock_.checkPlayWarning; }
    // True while the device was offline at start: nothing was spawned.
    bool offline() const { return offline_; }

    // --- scene references ------------------------------------------------------------------------
    std::vector<engine::Template> PlayerVehicles;
    std::vector<engine::Template> OpponentPlayers;
    std::vector<LevelDataDerbyModeScript*> LevlesScript;
    std::vector<engine::Material*> Skyboxes;
    engine::Template position;  // the position panel over an opponent
    engine::GameObject* positionCanvas = nullptr;
    engine::GameObject* nameTagCanvas = nullptr;  // the overlay layer the opponents' names go on
    engine::Template profileCarTemplate;
    engine::GameObject* profileCarParentGamePlay = nullptr;
    engine::GameObject* boxWarning = nullptr;
    engine::GameObject* effectWarning = nullptr;
    engine::AudioSource* WarningSound = nullptr;
    engine::Text* textRankPlayerComplete = nullptr;
    engine::Image* imageCarPlayer = nullptr;
    engine::GameObject* popInternet = nullptr;
    engine::GameObject* loading1 = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::FollowCamera* cameraScript = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::GameObject* MissionCompletePanel = nullptr;
    engine::GameObject* MissionFailPanel = nullptr;
    engine::GameObject* startingPopup = nullptr;
    engine::GameObject* NextBTN = nullptr;
    engine::GameObject* buttonBot1 = nullptr;
    engine::GameObject* buttonBot2 = nullptr;
    std::vector<engine::GameObject*> OptionalItems;
    engine::Text* StartRaceText = nullptr;
    engine::Text* TimeShow = nullptr;
    engine::Text* CarsLeftText = nullptr;
    engine::Text* ChancesLeftText = nullptr;
    engine::Text* TotalPoints = nullptr;
    engine::Text* currentPoints = nullptr;
    engine::Text* txtPointsX3 = nullptr;
    engine::AudioSource* BackGroundMusic = nullptr;
    std::shared_ptr<engine::AudioClip> SoundBG1, SoundBG2;

    void useResultPanels(const results::ResultPanels& panels);

    void awake() override;
    void start() override;
    void update() override;

    // --- operations ------------------------------------------------------------------------------
    void RemoveCar(engine::GameObject* car, int idCar, const std::string& name);
    void MissionFail();
    void LevelFinished();
    void ShowLevelComplete();
    void SetUpEffectWarning(bool active);
    void UpdateProfileCar(int idCar);
    void ChangeRankPlayer();
    void ChangeRankPlayerLast();
    void LoadImageCarPlayer();
    void CollectReward();
    void WatchAdsX2Reward();
    void LoadScene(const std::string& name);
    void RestartLevel();
    void HideObjects();
    void ShowObjects();

  private:
    engine::Routine SpawnOpponentVehicle();
    engine::Routine HideText();
    void SpawnPlayerVehicle();
    void setEnviornment();
    void addProfileCard(const std::string& name, const std::string& sprite);
    // Puts the cards on screen in the board's order, top to bottom.
    void layoutBoard();
    void showMessage(const std::string& text, bool red);
    void refreshCarsLeft();

    RankingBoard board_;
    OnlineMatchClock clock_{0, 0};
    OpponentNames names_{{}};
    bool offline_ = false;
    bool completeShown_ = false;
    bool completeScheduled_ = false;
    std::string carPicture_;
};
