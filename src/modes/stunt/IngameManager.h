#pragma once
// Runs one stunt level in the scene "Game": reads the chosen level and car, shows the track and a
// random owned sky, places the car, runs the intro camera, counts the time down, weakens old cars,
// pauses and resumes, handles time-up, lives lost and give-up, and on a finish pays the reward,
// raises the stored progress, opens new modes and asks for an interstitial.
#include <string>
#include <vector>

#include "core/LevelController.h"
#include "modes/common/PlaySession.h"
#include "platform/engine/Ref.h"

namespace engine {
class CarController;
class Text;
}  // namespace engine
class LevelDataScript;

class IngameManager : public PlaySession, public LevelController {
    RAVELOCK_COMPONENT(IngameManager)
  public:
    IngameManager();
    ~IngameManager() override;
    static IngameManager* instance();

    // --- state -------------------------------------------------------------------------------
    engine::GameObject* Player = nullptr;

    // --- scene references --------------------------------------------------------------------
    std::vector<LevelDataScript*> LevlesScript;  // index = level number; entry 0 unused
    engine::GameObject* modeDialogue = nullptr;
    engine::Text* textUnlockMode = nullptr;
    engine::GameObject* oldCarShowDialogue = nullptr;
    engine::Text* oldcarText = nullptr;
    engine::GameObject* tutoObjects = nullptr;
    engine::GameObject* ownAd = nullptr;
    engine::GameObject* SkipButton = nullptr;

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
    void ResetCar();
    void ownadCloseClick();
    void ownadClick();

    // --- steps (public so tests can reach them) -----------------------------------------------
    void ShowLevelComplete();
    void CalculatePoints();
    void UnlockNextLevel();
    int recordCount() const { return static_cast<int>(LevlesScript.size()); }
    // What an old car loses on later levels: car 0 from level 4, car 1 from 6, car 2 from 8.
    static void weakenOldCar(engine::CarController& cc, int car, int level);
    // How a stunt session differs from the others.
    static Rules stuntRules();

  protected:
    engine::GameObject* playerCar() const override { return Player; }
    // The notices over the overlay: the old-car warning, then the new-mode one.
    std::vector<engine::GameObject*> ownPopups() const override {
        return {oldCarShowDialogue, modeDialogue};
    }
    // Levels 8 and 9 want a newer car than the first ones: the unlock notice instead.
    bool holdNextLevel() override;
    void respawnPlayer() override;

  private:
    void setEnviornment();
    void SpawnPlayerVehicle();
    void ShowEnviornment();
    void CalculateTime();
    LevelDataScript* record() const;
    int selectedCar_ = 0;  // the garage number of the car spawned
    int oldCarListener_ = 0;
    bool listening_ = false;
};
