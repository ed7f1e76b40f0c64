#pragma once
// The headless UI model: what a screen shows, independent of drawing. The renderer draws these;
// tests and scripts read and press them.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"

namespace engine {

// A UI root. Everything below it is laid out on the 1280×720 reference canvas and drawn on top of
// the 3D view in sortingOrder (higher on top), children after parents.
class Canvas : public Component {
    RAVELOCK_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Every canvas that exists, active or not, in creation order: the layout picks the active
    // ones from these rather than searching the scenes.
    static const std::vector<Canvas*>& all();
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
    RAVELOCK_COMPONENT(Text)
  public:
    std::string text;
    glm::vec4 color{1, 1, 1, 1};
    int fontSize = 32;
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    bool outline = true;  // a dark edge keeps white text readable over the 3D view

    Text();
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
    RAVELOCK_COMPONENT(Image)
  public:
    std::string sprite;  // a name under data/sprites or data/ ("Flags/us_64", "ImageCar/Car_3")
    glm::vec4 color{1, 1, 1, 1};
    float fillAmount = 1.0f;  // 0..1, with a fill method
    FillMethod fillMethod = FillMethod::None;
    bool sliced = false;        // 9-slice the sprite (buttons, panels)
    float cornerRadius = 0.0f;  // a plain rounded rectangle when there is no sprite
    bool raycastTarget = true;
    bool preserveAspect = false;
    // Horizontal offset of the picture, in repeats: the picture slides left by this much and
    // wraps round (a scrolling strip). Plain, unsliced pictures only.
    float uvOffsetX = 0.0f;

    Image();
    void setFill(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

// A pressable element. Click handlers run in the order added: operations bound by name on a
// component (as the scenes wire their buttons) and plain callbacks.
class Button : public Component {
    RAVELOCK_COMPONENT(Button)
  public:
    struct Handler {
        Ref<Component> target;
        std::string operation;
        Value argument;
        std::function<void()> callback;
    };

    bool interactable = true;
    // The main button of its panel: Return (or a controller's A) presses it when nothing has
    // the keyboard focus.
    bool primary = false;
    // A key (and controller button) that presses this button wherever a tap at its centre would
    // reach it: the rocket button answers Fire, a screen's next and previous arrows answer Right
    // and Left (which then do not move the keyboard focus). None for most buttons.
    Input::Action shortcut = Input::Action::None;
    // Feedback state the renderer shows (hover tint, pressed scale).
    bool hovered = false;
    bool pressed = false;

    void bind(Component* target, std::string operation, Value argument = {});
    void addListener(std::function<void()> fn);
    void clearHandlers() { handlers_.clear(); }
    const std::vector<Handler>& handlers() const { return handlers_; }

    // Presses the button as a player would. False (with the reason) when it is hidden or not
    // interactable; a handler whose target is gone is skipped with a log line.
    bool click(std::string* whyNot = nullptr);

    // Raised after every successful press (the sound layer plays the click).
    static Event<Button&>& clicked();

    Button();

  private:
    std::vector<Handler> handlers_;
};

// Named animation states with procedural motions (the renderer knows the states the game plays).
class Animator : public Component {
    RAVELOCK_COMPONENT(Animator)
  public:
    void play(const std::string& state);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    const std::string& currentState() const { return state_; }
    double stateStartedAt() const { return startedAt_; }  // real time
    Animator();

  private:
    std::string state_;
    double startedAt_ = 0;
    std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace engine
