#pragma once
// Runs one race in the scene "SecondMode" (and its try-out "SecondModeTrial", where `Trial` is
// set): reads the chosen level and car, shows the level and a random owned sky, places the
// player and the opponents held on the grid, runs the starting lights, releases every car at
// green and counts the level's time down from there, keeps the race order, handles pause,
// time-up, lives and give-up, brings each opponent across the line to rest, and decides the race
// when the player crosses the line: first place pays the reward, any other shows "Opponent
// Wins...". A try-out plays the stored level like a race, without progress or ad markers.
#include <string>
#include <vector>

#include "core/LevelController.h"
#include "modes/common/PlaySession.h"
#include "platform/engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LevelDataRaceModeScript;

class RaceModeIGM : public PlaySession, public LevelController {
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
    engine::GameObject* Player = nullptr;
    std::vector<engine::GameObject*> AICar;
    bool raceStarted = false;  // the lights turned green
    int playerPosition = 0;    // 1-based place in the race order, shown on the HUD

    // --- scene references --------------------------------------------------------------------
    std::vector<engine::Template> OpponentPlayers;
    std::vector<LevelDataRaceModeScript*> LevlesScript;  // index = level number; entry 0 unused
    std::vector<engine::Image*> Lights;
    std::string RedLight = "sprites/light_red";
    std::string GreenLight = "sprites/light_green";
    engine::GameObject* LightsPanel = nullptr;
    engine::GameObject* controlButtons = nullptr;
    engine::GameObject* SkipButton = nullptr;
    engine::Text* PositionShow = nullptr;  // "2nd / 5"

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
    void ResetCar();
    void SkipBtn();

    // --- steps -------------------------------------------------------------------------------
    void ShowLevelComplete();
    void CalculatePoints();
    void startRace();
    // How far car `car` (0 = the player, i = opponent i - 1) has come along the course: the
    // finish line counts a crossing only once it has come the whole way.
    float progressOf(int car) const {
        return car < static_cast<int>(progress_.size()) ? progress_[car] : 0;
    }
    static std::string ordinal(int place);  // "1st", "2nd", "3rd", "4th", …
    // How a race differs from the other sessions.
    static Rules raceRules();

  protected:
    engine::GameObject* playerCar() const override { return Player; }
    bool playing() const override { return raceStarted; }
    void respawnPlayer() override;

  private:
    void setEnviornment();
    void SpawnPlayerVehicle();
    void SpawnOpponentVehicle();
    engine::Routine StartingLights();
    void updateRaceOrder();
    engine::GameObject* carAt(int i) const;
    std::vector<float> progress_;
    std::vector<int> nearest_;   // line index last found nearest, per car
    std::vector<int> finished_;  // finishing place per car (0 = still racing)
    int finishers_ = 0;
};
