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
// The derby controller's rules hold unless said here: the starting popup and countdown, chasing,
// health pickups and rockets are DerbyModeIGM's, pause and settings the play session's, and the
// arena's controller is also the scene's DerbyModeIGM (pickups and the autopilot find it so).
// Its clock never times out: at 0 the match goes on until it is decided.
//
// Contract: one per arena scene, reachable through instance(). Cars report wrecks through
// RemoveCar(car, idCar, name) (opponents) and MissionFail() (the player); each car counts once.
#include <string>
#include <vector>

#include "modes/arena/OpponentNames.h"
#include "modes/arena/RankingBoard.h"
#include "modes/derby/DerbyModeIGM.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

class DerbyModeOnlineManager : public DerbyModeIGM {
    RAVELOCK_COMPONENT(DerbyModeOnlineManager)
  public:
    DerbyModeOnlineManager();
    ~DerbyModeOnlineManager() override;
    static DerbyModeOnlineManager* instance();

    // --- state -----------------------------------------------------------------------------------
    int maxAICar = 5;
    std::vector<engine::GameObject*> listProfileCarGamePlay;  // 0 the player's card
    // Kept by the ranking board; mirrored here under their own names.
    const RankingBoard& board() const { return board_; }
    bool theMatchIsOver() const { return board_.theMatchIsOver; }
    int rankPlayer() const { return board_.rankPlayer; }
    int countCarDestroy() const { return board_.countCarDestroy; }
    bool checkPlayWarning() const { return clock_.checkPlayWarning; }
    // True while the device was offline at start: nothing was spawned.
    bool offline() const { return offline_; }

    // --- scene references ------------------------------------------------------------------------
    engine::Template profileCarTemplate;
    engine::GameObject* profileCarParentGamePlay = nullptr;
    float profileCardStep = 70.0f;  // from one card's top to the next one's, reference pixels
    engine::GameObject* nameTagCanvas = nullptr;  // the overlay layer the opponents' names go on
    std::vector<engine::GameObject*> nameTagsKeepClearOf;  // boxes the names must not show under
    engine::GameObject* boxWarning = nullptr;
    engine::GameObject* effectWarning = nullptr;
    engine::AudioSource* WarningSound = nullptr;
    engine::Text* textRankPlayerComplete = nullptr;
    engine::Image* imageCarPlayer = nullptr;
    engine::GameObject* popInternet = nullptr;
    engine::GameObject* loading1 = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    // --- operations ------------------------------------------------------------------------------
    void RemoveCar(engine::GameObject* car, int idCar, const std::string& name);
    // A wreck reported by a car that only knows itself: its board number and name are looked up.
    void RemoveCar(engine::GameObject* car) override;
    void MissionFail() override;
    void ShowLevelComplete() override;
    void SetUpEffectWarning(bool active);
    // How the arena's session differs from a derby's.
    static Rules arenaRules();
    void UpdateProfileCar(int idCar);
    void ChangeRankPlayer();
    void ChangeRankPlayerLast();
    void LoadImageCarPlayer();

  protected:
    // The derby's, and the safe-zone warning.
    std::vector<engine::AudioSource*> effectSounds() const override;

  private:
    engine::Routine SpawnOpponentVehicle();
    engine::Routine HideOnlineText();
    void setArena();
    void addProfileCard(const std::string& name, const std::string& sprite);
    // Puts the cards on screen in the board's order, top to bottom.
    void layoutBoard();
    void showMessage(const std::string& text, bool red);
    void refreshCarsLeft();
    int carsLeft() const;

    RankingBoard board_;
    OpponentNames names_{{}};
    bool offline_ = false;
    bool completeShown_ = false;
    bool completeScheduled_ = false;
    int hideRuns_ = 0;
    std::string carPicture_;
};
