#pragma once
// Pointer input for the UI and for components that follow a finger or the mouse.
//
// A press goes to the top-most element under it: the last raycast-target Image in draw order
// (canvases by sortingOrder, then draw order) whose rectangle holds the point. From that element
// up to its canvas, the first Button or registered element handler takes the press; a target
// with neither (a backdrop) swallows it. A press over no UI goes to the background handlers
// (registered without an element), e.g. the garage's orbit camera.
//
// Handlers that took a press get every drag and the release of that pointer. A Button shows
// `pressed` while held and is clicked (Button::click) when released over the same button.
// Positions are in canvas reference pixels (origin bottom-left, y up) and in screen pixels
// (origin top-left, y down).
#include <glm/glm.hpp>

namespace engine {

class Component;
class GameObject;

struct PointerEvent {
    int pointerId = 0;         // 0 the mouse, 1.. touches
    glm::vec2 position{0.0f};  // canvas reference pixels
    glm::vec2 delta{0.0f};     // since the last event of this pointer, reference pixels
    glm::vec2 screenPosition{0.0f};
    glm::vec2 screenDelta{0.0f};
    GameObject* element = nullptr;  // the element the handler is registered on (or null)
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
};

class PointerEvents {
  public:
    // Registers a handler, alive while `owner` is (skipped while the owner is not active and
    // enabled). With an element, it gets presses that land on that element or its children;
    // without, presses that land on no UI. One handler may serve several elements; adding the
    // same pair again changes nothing.
    static void add(PointerHandler* handler, Component* owner, GameObject* element = nullptr);
    static void remove(PointerHandler* handler);

    // Window side: the screen size in pixels, then the pointer's moves.
    static void setScreenSize(glm::vec2 pixels);
    static glm::vec2 screenSize();
    static void pointerDown(int id, glm::vec2 screen);
    static void pointerMove(int id, glm::vec2 screen);
    static void pointerUp(int id, glm::vec2 screen);
    // A pointer that went away without a release (window lost focus): releases without clicks.
    static void cancelAll();

    // The top-most raycast target under a screen point, or null.
    static GameObject* hitTest(glm::vec2 screen);
    // What a press at that point reaches: the object of the Button or element handler that takes
    // it, the backdrop that swallows it, or null over no UI. hitObject gets the raycast target hit.
    static GameObject* pressTarget(glm::vec2 screen, GameObject** hitObject = nullptr);
    // The centre of a laid-out UI object in screen pixels; false when it is not drawn (inactive,
    // or not under a canvas). onScreen tells whether that centre lies inside the screen.
    static bool screenCentre(const GameObject& g, glm::vec2& screen, bool* onScreen = nullptr);
    // Whether that pointer is held.
    static bool isDown(int id);

    static void reset();
};

}  // namespace engine
