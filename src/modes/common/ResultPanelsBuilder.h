#pragma once
// Builds the result panels every play scene ends on — level complete (with the reward, its
// tripling video, the countdown and the reward coin burst), time up (with the extra-time video)
// and level failed — and wires them to the scene's level controller and in-game overlay.
//
// Buttons are bound by operation name to `controller` (the scene's level controller, e.g. the
// stunt IngameManager) and named after the operation they call, or after the field they stand
// for ("NextBTN"). Panels come out hidden; the controller shows them and starts their countdowns.
//
// Level-complete panel ("MissionCompletePanel"):
//   Title, "TotalPoints" (balance; also the overlay's TotalCoins, with an EffectUpScore),
//   "imageTime"/"txtCountDown", "imageHand",
//   "buttonBot1": the offer "Message", "WatchAdsX2Reward" (shows "txtPointsX3") and
//   "btnCancel"/"CollectReward" (shows "currentPoints"), hidden for the countdown; all of it
//   hidden once the reward is taken,
//   "buttonBot2" (hidden): "LoadScene" (menu), "RestartLevel", "NextBTN" (NextLevel),
//   "posStartEffCoin0" (at CollectReward), "posStartEffCoin1" (at the video button), the coin
//   pool "effcoin0".. (each an EffectCoin).
// Time-up panel ("timeFinishedPanel"): "txtCountDown", "ExtraTimeBTN", and "btnCancel" holding
//   "LoadScene" and "RestartLevel", both giving the level up first (LevelFail). Its countdown is
//   a TimeFinished, or a MissionComplete where the extra time comes without a video (races).
// Failure panel ("MissionFailPanel"): the message "LevelFailInfo", "LoadScene",
//   "modeSelectionClick", "RestartLevel".
#include <string>
#include <vector>

#include "menu/hud/InGameHud.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/WidgetKit.h"

class MissionComplete;
class TimeFinished;

namespace results {

struct ResultPanelOptions {
    std::string menuScene = "MainMenu";  // what the panels' LoadScene buttons pass
    int coinPool = 12;                   // flying reward coins
    // Extra time for a rewarded video (stunts, derby); races grant it at once, and their time-up
    // panel counts down with a MissionComplete.
    bool extraTimeForVideo = true;
};

struct ResultPanels {
    engine::GameObject* MissionCompletePanel = nullptr;
    MissionComplete* missionComplete = nullptr;
    engine::Text* TotalPoints = nullptr;
    engine::Text* currentPoints = nullptr;
    engine::Text* txtPointsX3 = nullptr;
    engine::GameObject* buttonBot1 = nullptr;
    engine::GameObject* buttonBot2 = nullptr;
    engine::GameObject* NextBTN = nullptr;
    std::vector<engine::GameObject*> effcoin;
    std::vector<engine::GameObject*> posStartEffCoin;

    engine::GameObject* timeFinishedPanel = nullptr;
    TimeFinished* timeFinished = nullptr;        // with extraTimeForVideo
    MissionComplete* timeUpCountdown = nullptr;  // without it

    engine::GameObject* MissionFailPanel = nullptr;
    engine::Text* LevelFailInfo = nullptr;
};

// Builds the three panels under `canvas`. With `hud`, the overlay gets the balance label, the
// coin pool and its start points, its lives popup gets its TimeFinished countdown, and the
// overlay's popups are moved above the panels (the rating popup opens over level complete).
ResultPanels buildResultPanels(engine::GameObject* canvas, engine::Component* controller,
                               menu::InGameHud* hud = nullptr, ResultPanelOptions options = {});

// Gives the overlay's lives-lost popup its countdown (buildResultPanels does it with a hud).
TimeFinished* addLivesCountdown(menu::InGameHud& hud);

}  // namespace results
