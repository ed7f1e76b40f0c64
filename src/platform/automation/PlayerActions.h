#pragma once
// What a script does with a player's hands: presses on the screen and keys. Each goes through
// the path the player's own input takes (the pointer hit test, the keyboard's Input step), so a
// script cannot press what a player could not.
#include <string>

namespace engine {

class GameObject;
struct ScriptLine;

class PlayerActions {
  public:
    // click OBJECT: a press and release at the centre of the object's button. Returns the reason
    // when a player could not press it ("" on success).
    static std::string click(const ScriptLine& l);
    // tap X Y: a press and release at that point of the screen (fractions of its width and
    // height from the top left), landing on whatever a finger there would: the road or a control.
    static std::string tap(const ScriptLine& l);
    // key NAME [hold|release]: a key pressed and let go, or held down, or let go.
    static std::string key(const ScriptLine& l);
    // expect visible OBJECT: active, its centre on the screen and not covered there by another
    // element that takes presses.
    static std::string expectVisible(const ScriptLine& l);

    // The SDL scancode of a key name ("back", "return", "up", "a", ...), or 0.
    static int scancodeOf(const std::string& name);
    // Why a player could not see the object ("" when visible).
    static std::string whyNotVisible(GameObject& g, const std::string& shownName);
};

}  // namespace engine
