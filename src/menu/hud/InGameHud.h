#pragma once
// Builds the in-game overlay's object trees and the first-play tutorial on a canvas, wired to
// their components.
//
// Objects carry the names of the fields they stand for ("text_Lives", "popLives", ...); a button
// is named after the operation it calls ("ExtraLifeBTN", "HintPopRate", the stars "Rate_Star1"
// to "Rate_Star5"). Everything whose position a coin flight reads is anchored at the centre of a
// full-screen frame, so transform positions compare.
//
// Contract: call while building a scene (or on a live canvas); panels come out hidden.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

class UIGamePlay;
class TutorialHandler;

namespace menu {

// What buildInGameHud made, for the scene and the level controller.
struct InGameHud {
    UIGamePlay* overlay = nullptr;
    engine::GameObject* bar = nullptr;     // "HudBar": counters, pickup coin, crack overlay
    engine::GameObject* popups = nullptr;  // "HudPopups": drawn above result panels
    engine::GameObject* popLives = nullptr;
    engine::Text* livesCountDown = nullptr;     // popLives/.../txtCountDown
    engine::GameObject* livesCancel = nullptr;  // popLives' LevelFail button, shown after 5 s
    engine::GameObject* popLiveButton = nullptr;
    engine::GameObject* popRate = nullptr;
    engine::GameObject* popNotiUnlockCar = nullptr;
};

// Builds the overlay under `canvas`: lives and pickup counters top-left, the pickup coin and its
// path, the crack overlay, and the lives-lost, get-lives, rating and car-unlock popups. The
// balance label, the reward coin pool and its start points come with the level-complete panel
// (results::buildResultPanels), and so does the lives popup's countdown component.
InGameHud buildInGameHud(engine::GameObject* canvas);

// Builds a hidden-until-due tutorial under `canvas`: a text box, one pointing hand per text at
// the given points (centre-anchored reference pixels) and the continue button "next"; keyTexts
// and padTexts are the words of the touch steps for a keyboard and a controller player.
TutorialHandler* buildTutorial(engine::GameObject* canvas, std::vector<std::string> texts,
                               std::vector<glm::vec2> pointerAt,
                               std::vector<std::string> keyTexts = {},
                               std::vector<std::string> padTexts = {});

}  // namespace menu
