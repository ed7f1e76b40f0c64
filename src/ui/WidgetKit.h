#pragma once
// Builds the in-game overlay's object trees and the first-play tutorial on a canvas, wired to
// their components, plus the small building blocks every popup of the game uses (dim backdrop,
// rounded card, title, big buttons with white bold labels).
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
#include "platform/engine/Value.h"
#include "platform/ui/Widgets.h"

class UIGamePlay;
class TutorialHandler;

namespace menu {

namespace ui {
// Colours of the game's screens.
inline constexpr glm::vec4 kCardColor{0.15f, 0.19f, 0.31f, 1.0f};
inline constexpr glm::vec4 kBackdropColor{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr glm::vec4 kTitleColor{1.0f, 0.84f, 0.2f, 1.0f};
inline constexpr float kButtonHeight = 96.0f;  // touch targets at least 88 px tall

// A UI object under `parent`, anchored at the parent's centre, `size` big, at `at`.
engine::GameObject* element(engine::GameObject* parent, std::string name, glm::vec2 size,
                            glm::vec2 at = {0, 0});
// A UI object that fills its parent.
engine::GameObject* frame(engine::GameObject* parent, std::string name);
engine::Text* label(engine::GameObject* parent, std::string name, std::string text, int fontSize,
                    glm::vec2 size, glm::vec2 at,
                    engine::TextAlign align = engine::TextAlign::Center);
engine::Image* icon(engine::GameObject* parent, std::string name, std::string sprite,
                    glm::vec2 size, glm::vec2 at);
// A 9-sliced button ("sprites/button_green", ...) with a white bold caption, bound to
// `operation` on `target` when a target is given.
engine::Button* button(engine::GameObject* parent, std::string name, std::string caption,
                       std::string sprite, glm::vec2 size, glm::vec2 at,
                       engine::Component* target = nullptr, engine::Value argument = {});
// A hidden popup: a full-screen dim backdrop that swallows presses, named `name`, holding a
// centred rounded card ("Content") with `title` on top. Returns the popup; the card is its
// child "Content".
engine::GameObject* popup(engine::GameObject* parent, std::string name, std::string title,
                          glm::vec2 cardSize);
engine::GameObject* contentOf(engine::GameObject* popup);

// The rating popup "popRate" that the menu and the in-game overlay both show, with its shrink
// animation: page "Rate" (the texts "textRate" and "textEpRate", the stars "Rate_Star1" to
// "Rate_Star5" calling Rate_Star(n), and "HintPopRate") and the hidden thank-you page
// "Rate_success" (its own "HintPopRate"), every button bound to `owner`.
struct RatePopup {
    engine::GameObject* popup = nullptr;
    engine::GameObject* rate = nullptr;
    engine::GameObject* success = nullptr;
    engine::GameObject* textRate = nullptr;
    engine::GameObject* textEpRate = nullptr;
    std::vector<engine::Image*> stars;  // Rate_Star1 to Rate_Star5
};
RatePopup ratePopup(engine::GameObject* parent, engine::Component* owner);
}  // namespace ui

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
// the given points (centre-anchored reference pixels) and the continue button "next".
TutorialHandler* buildTutorial(engine::GameObject* canvas, std::vector<std::string> texts,
                               std::vector<glm::vec2> pointerAt);

}  // namespace menu
