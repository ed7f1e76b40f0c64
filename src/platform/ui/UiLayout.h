#pragma once
// Lays out every canvas for a screen size: the 1280×720 reference is scaled by the screen height
// (aspect kept), so the canvas is screenWidth/scale reference pixels wide and 720 tall, and the
// anchors place elements on it. A parent's scale scales its whole subtree (popups that grow and
// shrink); animator motions and pressed-button feedback are applied here too.
//
// The result lists the visible elements in draw order: canvases by sortingOrder (ties in scene
// order), each depth first with children after their parent. Inactive objects are left out, and
// only active canvases are walked: the rest of the scenes is never looked at.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace engine {

class GameObject;
class Canvas;

struct UiElement {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;           // canvas reference pixels, origin bottom-left, y up
    float scale = 1.0f;  // accumulated scale (text sizes follow it)
    int depth = 0;       // below the canvas root
    float rotation = 0;  // degrees counter-clockwise about the centre (own Transform z)
};

struct UiLayoutResult {
    float canvasScale = 1.0f;         // screen pixels per reference pixel
    glm::vec2 canvasSize{1280, 720};  // reference pixels
    glm::vec2 screenSize{1280, 720};
    std::vector<UiElement> elements;

    // Screen pixels (origin top-left, y down) ↔ reference pixels (origin bottom-left, y up).
    glm::vec2 toCanvas(glm::vec2 screen) const;
    glm::vec2 toScreen(glm::vec2 canvas) const;
};

class UiLayout {
  public:
    // Scale applied to a pressed button's subtree.
    static constexpr float kPressedScale = 0.94f;
    // The layout for that screen at real time `now`. It is made again only when something it
    // reads changed (see TreeChanges), the screen size changed, or the last one was still in
    // motion (an animated element, a pressed button); otherwise the last one is returned.
    // The reference stays valid until the next call.
    static const UiLayoutResult& current(glm::vec2 screenSize, double now);
    // The same, as a copy (for callers that change the UI while they hold it).
    static UiLayoutResult compute(glm::vec2 screenSize, double now);
    // How many times a layout was made (tests and benchmarks watch it).
    static int64_t builds();
    // Forgets the kept layout (after a change the count cannot see).
    static void invalidate();
};

}  // namespace engine
