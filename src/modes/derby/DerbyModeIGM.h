#pragma once
// Runs one demolition-derby match in "DerbyMode" and its try-out "DerbyModeTrial": reads the
// chosen arena and car, dresses the arena, spawns the player and the computer opponents with
// their position panels, runs the starting popup and the countdown, keeps the match timer, sends
// one random opponent after the player every so often, puts out health pickups, counts the
// opponents left and ends the match won (every opponent wrecked) or lost (the player's car
// wrecked, or one fall too many). Owns the rocket stock; pause, the settings, the clock and the
// rewards are the play session's. The cars (PlayerDerbyScript, aiDerbyScript) and pickups call
// back into it.
//
// The online arena reuses the match rules: the public steps below are its building blocks.
#include <memory>
#include <string>
#include <vector>

#include "modes/common/PlaySession.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Material;
class MeshRenderer;
class Text;
}  // namespace engine
class LevelDataDerbyModeScript;

class DerbyModeIGM : public PlaySession {
    RAVELOCK_COMPONENT(DerbyModeIGM)
  public:
    DerbyModeIGM();
    static DerbyModeIGM* instance();

    // --- state -------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Player;
    std::vector<engine::Ref<engine::GameObject>> AICar;
    std::vector<engine::Ref<engine::GameObject>> positionpanel;
    bool startGame = false;
    int TotalChancesleft = 2;
    int numberRocket = 1;
    float respawingtime = 0;

    // --- scene references --------------------------------------------------------------------
    std::vector<engine::Template> OpponentPlayers;
    std::vector<LevelDataDerbyModeScript*> LevlesScript;  // index = level number; entry 0 unused
    engine::Template position;                            // the position panel
    engine::GameObject* positionCanvas = nullptr;
    engine::Template healthobject;
    engine::Template rocketTemplate;
    std::vector<engine::MeshRenderer*> enviornmentMeshRenderer;
    std::vector<std::shared_ptr<engine::Material>> enviornmentMaterial;
    engine::GameObject* CrackPanel = nullptr;
    engine::GameObject* startingPopup = nullptr;
    engine::GameObject* popRocket = nullptr;
    engine::Button* btnRocket = nullptr;
    engine::Text* StartRaceText = nullptr;
    // The dark plate behind the centre message, shown while it says something: a blast behind
    // the words would wash them out.
    engine::GameObject* StartRaceBack = nullptr;
    // The overlay's boxes the opponents' health bars hide under (the status box, the timer...).
    std::vector<engine::GameObject*> markersKeepClearOf;
    engine::Text* CarsLeftText = nullptr;
    engine::Text* ChancesLeftText = nullptr;
    engine::Text* textNumberRocket = nullptr;
    engine::Image* HealthImage = nullptr;
    engine::AudioSource* countdownBeep = nullptr;  // plays with " 3 ", " 2 ", " 1 "
    engine::AudioSource* startTone = nullptr;      // plays with " START "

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
    // The rocket card (no rocket left) stops the match while it is up; closing it plays on.
    void OpenRocketPopup();
    void CloseRocketPopup();

    // --- steps (public for the online arena and for tests) -----------------------------------
    void startRace();
    void chasePlayer();
    void LevelFinished();
    virtual void ShowLevelComplete();
    void CalculatePoints();
    void UnlockNextLevel();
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
    // How a derby differs from the other sessions.
    static Rules derbyRules();

  protected:
    void showMessagePlate();
    // A spawned opponent marker keeps clear of the overlay's boxes.
    void keepMarkerClear(engine::GameObject* panel) const;
    // For the online arena: the derby's rules with its own changes.
    explicit DerbyModeIGM(Rules rules);
    void SpawnPlayerVehicle();
    void freeze(engine::GameObject* car, bool frozen);
    // Opponent `i` follows its route at the arena's pace, ready to chase the player, and waits
    // frozen for the start.
    void driveOpponent(engine::GameObject* car, int i);
    engine::GameObject* playerCar() const override { return Player.get(); }
    // Let go at " START ": the starting card and the countdown are over.
    bool playing() const override { return released_ || startGame; }
    std::vector<engine::GameObject*> ownPopups() const override { return {popRocket}; }
    void closeOwnPopup(engine::GameObject* popup) override;
    void showOwnControls(bool shown) override;
    // The countdown and start tones and every car's crash sound.
    std::vector<engine::AudioSource*> effectSounds() const override;
    // The sounds a car carries (its crash).
    static void addCarSounds(std::vector<engine::AudioSource*>& out, engine::GameObject* car);

  private:
    std::string failWhy_;  // why the next MissionFail loses the match; empty: a wreck
    void setEnviornment();
    void SpawnOpponentVehicle();
    void updateRocketText();
    engine::Routine StartingRace();
    engine::Routine SpawnHealthObject();
    engine::Routine HideText();
    engine::Routine ShowMissionFail();
    std::vector<engine::Ref<engine::GameObject>> healthOnSpot_;
    int healthRuns_ = 0;
    int chaseRuns_ = 0;
    int hideTextRuns_ = 0;
    bool released_ = false;
    bool rocketCardStopped_ = false;  // the rocket card is up and stopped the match
};
