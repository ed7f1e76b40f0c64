#pragma once
// The game's widget kit: the small building blocks every screen and popup of the game uses (dim
// backdrop, rounded card, title, big buttons with white bold labels, the rating popup). Modes,
// menus, services and scenes all build with it; it knows nothing of them.
//
// A button is named after the operation it calls ("HintPopRate", the stars "Rate_Star1" to
// "Rate_Star5").
//
// Contract: call while building a scene (or on a live canvas); panels come out hidden.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Value.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/Widgets.h"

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
// Names what the keys do on a card or screen (a popup is a modal card already; `modal` false
// makes a screen that keeps its back button but lets the focus reach the bar above it): Return
// with nothing focused presses `main` (the safe one: collect, OK, PLAY, never a video or a
// purchase), the Back key presses `back`. Either may be null; a second call adds a later choice
// (the first of them that can be pressed counts).
engine::UiCard* keys(engine::GameObject* card, engine::Button* main, engine::Button* back);
engine::UiCard* screenKeys(engine::GameObject* screen, engine::Button* main, engine::Button* back);
// The button at a path under `root` ("Content/OK"), or null.
engine::Button* buttonAt(engine::GameObject* root, const std::string& path);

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

}  // namespace menu
