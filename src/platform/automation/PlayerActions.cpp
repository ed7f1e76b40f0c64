/*
 * Carries out a script's click, tap and key lines by feeding pointer and key events to the game,
 * and checks whether an object can be seen. Functions that take a script line return an empty
 * string on success, else the reason. click() and whyNotVisible() both find the object's centre on
 * screen and ask what a press there would land on, but click() accepts nothing except the button's
 * own object. key() runs frames so the game sees the change; click() and tap() run none
 * themselves.
 */
#include "platform/automation/PlayerActions.h"

#include <SDL_scancode.h>

#include <map>

#include "platform/automation/ScriptNumber.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

// The pointer a script presses with: not the mouse (0) nor a finger (1..1000), so a held
// on-screen control keeps its own press.
constexpr int kScriptPointer = 4242;

// An object counts as within itself, and a null g gives false.
bool isWithin(const GameObject* g, const GameObject& root) {
    for (; g; g = g->parent())
        if (g == &root) return true;
    return false;
}

std::string label(const GameObject* g) {
    return g ? g->name() : std::string("nothing");
}

}  // namespace

// Gives 0 for an unknown name, which is SDL's unknown scancode, so key() can test for it. The
// named keys come first, then single lower-case letters and digits.
int PlayerActions::scancodeOf(const std::string& name) {
    static const std::map<std::string, int> keys{
        {"back", SDL_SCANCODE_ESCAPE},   {"escape", SDL_SCANCODE_ESCAPE},
        {"return", SDL_SCANCODE_RETURN}, {"enter", SDL_SCANCODE_RETURN},
        {"up", SDL_SCANCODE_UP},         {"down", SDL_SCANCODE_DOWN},
        {"left", SDL_SCANCODE_LEFT},     {"right", SDL_SCANCODE_RIGHT},
        {"space", SDL_SCANCODE_SPACE},   {"tab", SDL_SCANCODE_TAB},
        {"w", SDL_SCANCODE_W},           {"a", SDL_SCANCODE_A},
        {"s", SDL_SCANCODE_S},           {"d", SDL_SCANCODE_D},
        {"f", SDL_SCANCODE_F},           {"r", SDL_SCANCODE_R},
        {"c", SDL_SCANCODE_C},
    };
    auto it = keys.find(name);
    if (it != keys.end()) return it->second;
    // Any other letter or digit, for the keys a player binds.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return SDL_SCANCODE_A + (name[0] - 'a');
    // SDL numbers the digit keys 1 to 9 and then 0, so "5" is SDL_SCANCODE_1 + 4 and "0" needs its
    // own line.
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9')
        return SDL_SCANCODE_1 + (name[0] - '1');
    if (name == "0") return SDL_SCANCODE_0;
    return 0;
}

std::string PlayerActions::key(const ScriptLine& l) {
    int sc = scancodeOf(l.args[0]);
    if (!sc)
        return "no key '" + l.args[0] +
               "' (back, return, up, down, left, right, space, tab, a letter or a digit)";
    std::string how = l.args.size() > 1 ? l.args[1] : "";
    if (!how.empty() && how != "hold" && how != "release")
        return "key takes NAME, NAME hold or NAME release, got " + how;
    ScriptedInput::install();
    if (how != "release") {
        ScriptedInput::queueKey(sc, true);
        ScriptRunner::runFrames(1);  // the frame that sees the key go down
    }
    // A plain key line goes down and up in separate frames, two in all; hold leaves the key down
    // until a release line.
    if (how != "hold") {
        ScriptedInput::queueKey(sc, false);
        ScriptRunner::runFrames(1);
    }
    return "";
}

std::string PlayerActions::whyNotVisible(GameObject& g, const std::string& shownName) {
    if (!g.activeInHierarchy()) return shownName + " is inactive";
    glm::vec2 centre;
    bool onScreen = false;
    if (!PointerEvents::screenCentre(g, centre, &onScreen))
        return shownName + " is not on a canvas";
    if (!onScreen) return shownName + " is off the screen";
    GameObject* hit = nullptr;
    // Just the centre is tested. A press that lands on nothing counts as visible, and so does a
    // caption on a button: the press goes to the button, which contains the caption.
    GameObject* target = PointerEvents::pressTarget(centre, &hit);
    // Covered when the press there lands on something that is neither the object, a part of it,
    // nor the panel it sits on.
    if (target && !isWithin(target, g) && !isWithin(&g, *target))
        return shownName + " is covered by " + label(hit) +
               (target != hit ? " (part of " + label(target) + ")" : std::string());
    return "";
}

std::string PlayerActions::expectVisible(const ScriptLine& l) {
    GameObject* g = ScriptRunner::resolveObject(l, 1);
    if (!g) return "expected " + l.args[1] + " visible got no object " + l.args[1];
    std::string why = whyNotVisible(*g, l.args[1]);
    if (!why.empty()) return "expected " + l.args[1] + " visible got " + why;
    return "";
}

std::string PlayerActions::click(const ScriptLine& l) {
    const std::string& name = l.args[0];
    GameObject* g = ScriptRunner::resolveObject(l, 0);
    if (!g) return "no object " + name;
    auto* b = g->getComponent<Button>();
    if (!b) return name + " is not a button";
    if (!g->activeInHierarchy()) return "cannot click " + name + ": hidden (inactive)";
    if (!b->enabled()) return "cannot click " + name + ": its button is disabled";
    if (!b->interactable) return "cannot click " + name + ": not interactable";
    glm::vec2 centre;
    bool onScreen = false;
    if (!PointerEvents::screenCentre(*g, centre, &onScreen))
        return "cannot click " + name + ": not on a canvas";
    if (!onScreen) return "cannot click " + name + ": off the screen";
    GameObject* hit = nullptr;
    GameObject* target = PointerEvents::pressTarget(centre, &hit);
    // Stricter than whyNotVisible(): a press taken by a panel around the button would not click
    // it, so the target must be the object itself.
    if (target != g)
        return "cannot click " + name + ": covered at its centre by " + label(hit) +
               (target && target != hit ? " (part of " + label(target) + ")" : std::string());
    int before = 0;
    // Counts the clicked events of this button during the press, which is the proof that it
    // arrived. The handler holds references to locals, so it has to be removed before the function
    // returns.
    auto counter = Button::clicked().add([&](Button& pressed) {
        if (&pressed == b) ++before;
    });
    PointerEvents::pointerDown(kScriptPointer, centre);
    PointerEvents::pointerUp(kScriptPointer, centre);
    Button::clicked().remove(counter);
    if (before == 0) return "cannot click " + name + ": the press did not reach its button";
    return "";
}

std::string PlayerActions::tap(const ScriptLine& l) {
    std::optional<double> x = ScriptNumber::finite(l.args[0]), y = ScriptNumber::finite(l.args[1]);
    if (!x || !y) return "tap needs two numbers";
    // The arguments are fractions of the screen: 0.5 0.25 on 800 × 600 presses at 400, 150.
    // Whether anything took the press is not reported.
    glm::vec2 at =
        PointerEvents::screenSize() * glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
    PointerEvents::pointerDown(kScriptPointer, at);
    PointerEvents::pointerUp(kScriptPointer, at);
    return "";
}

}  // namespace engine
