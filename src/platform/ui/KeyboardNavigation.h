#pragma once
// Plays a screen's buttons without a pointer: the arrow keys (or a controller's d-pad) move a
// visible focus between the buttons a press could reach now, Return (or A) presses the focused
// one, or with nothing focused the main button (Button::primary) of the top-most panel.
//
// Only buttons a tap at their centre would reach take part, so a panel's backdrop keeps the
// focus on that panel; while a modal UiCard is open only its own buttons take part. While
// on-screen driving controls are up the arrow keys drive and this stays out of the way, unless a
// modal card is open over them (a paused tutorial step, a starting card). A scene that wants it
// puts one on any object.
//
// A button with a shortcut (Button::shortcut) is pressed by its key wherever a tap would reach
// it: a card over it stops the key as it stops a finger. Left and Right that press a screen's
// arrow buttons do not also move the focus; while the arrows drive only Fire, Reset and Camera
// count.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class Button;

// A card or screen the keys treat as one: its safe main button is what Return presses with
// nothing focused (never a paid or video action), its back button what the Back key presses.
// A card whose buttons change with its state (a countdown, then the way on) names each: the
// first of them that can be pressed now counts. A modal card keeps the focus among its own
// buttons while it is the top-most one open, and it answers the keys before any screen (a
// screen drawn over it included).
class UiCard : public Component {
    RAVELOCK_COMPONENT(UiCard)
  public:
    bool modal = true;
    std::vector<Ref<Button>> mainButtons;
    std::vector<Ref<Button>> backButtons;

    UiCard();
    // The first named main (back) button that can be pressed now, or null.
    Button* mainButton() const;
    Button* backButton() const;
    // The open cards in draw order, the top-most last.
    static std::vector<UiCard*> open();
    // The top-most open card (any kind), or null.
    static UiCard* top();
    // The top-most open modal card, or null.
    static UiCard* topModal();
    // The card the keys answer to: the top-most modal one, else the top-most screen.
    static UiCard* current();
    // The Back key: presses the current card's back button. False when no card is open or the
    // current one has no back button that can be pressed now (the caller decides then).
    static bool pressBack();
};

class KeyboardNavigation : public Component {
    RAVELOCK_COMPONENT(KeyboardNavigation)
  public:
    KeyboardNavigation();
    void update() override;
    void onDisable() override;

    Button* focused() const { return focus_.get(); }
    // One arrow press, y up: the first press focuses the main button (or the first one).
    void move(glm::ivec2 direction);
    // Return: presses the focused button, else the current card's main button (outside any
    // card, the top-most primary one); false when neither.
    bool confirm();

    struct Target {
        Button* button;
        glm::vec2 centre;  // screen pixels
    };
    // The buttons a press at their centre reaches now, in draw order; with a modal card open,
    // only its own.
    static std::vector<Target> reachable();

  private:
    // Return's default among those targets: the current card's main button, outside cards
    // the top-most primary one.
    static Button* mainButton(const std::vector<Target>& all);
    // Presses the buttons whose shortcut went down this frame (Left and Right only with
    // `sideways`); true when Left or Right pressed one.
    static bool pressShortcuts(bool sideways);
    void setFocus(Button* b);
    bool focusReachable() const;
    Ref<Button> focus_;
    Ref<GameObject> ring_;
};

}  // namespace engine
