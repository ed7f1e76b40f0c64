#pragma once
// Plays a screen's buttons without a pointer: the arrow keys (or a controller's d-pad) move a
// visible focus between the buttons a press could reach now, Return (or A) presses the focused
// one, or with nothing focused the main button (Button::primary) of the top-most panel.
//
// Only buttons a tap at their centre would reach take part, so a panel's backdrop keeps the
// focus on that panel. While on-screen driving controls are up the arrow keys drive and this
// stays out of the way. A scene that wants it puts one on any object.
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

class KeyboardNavigation : public Component {
    RAVELOCK_COMPONENT(KeyboardNavigation)
  public:
    KeyboardNavigation();
    void update() override;
    void onDisable() override;

    Button* focused() const { return focus_.get(); }
    // One arrow press, y up: the first press focuses the main button (or the first one).
    void move(glm::ivec2 direction);
    // Return: presses the focused button, else the top-most main button; false when neither.
    bool confirm();

    struct Target {
        Button* button;
        glm::vec2 centre;  // screen pixels
    };
    // The buttons a press at their centre reaches now, in draw order.
    static std::vector<Target> reachable();

  private:
    // Presses the buttons whose shortcut went down this frame (Left and Right only with
    // `sideways`); true when Left or Right pressed one.
    static bool pressShortcuts(bool sideways);
    void setFocus(Button* b);
    bool focusReachable() const;
    Ref<Button> focus_;
    Ref<GameObject> ring_;
};

}  // namespace engine
