#pragma once
// Layout of a UI element inside its parent's rectangle, in reference pixels of a 1280×720 canvas
// (y up, origin at the parent's anchor point). The offset from the anchor point is the object's
// Transform local position (x, y), so moving tweens work on UI the same way as on 3D objects; the
// Transform's local scale scales the element about its pivot.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/TreeChanges.h"

namespace engine {

// A layout value: assigning it counts as a tree change, so the UI lays itself out again.
template <class T>
class LayoutValue {
  public:
    LayoutValue(T v) : v_(v) {}  // NOLINT: reads and writes like the plain value
    LayoutValue& operator=(const T& v) {
        v_ = v;
        TreeChanges::bump();
        return *this;
    }
    operator const T&() const { return v_; }  // NOLINT
    const T& get() const { return v_; }
    friend bool operator==(const LayoutValue& a, const T& b) { return a.v_ == b; }
    friend bool operator==(const LayoutValue& a, const LayoutValue& b) { return a.v_ == b.v_; }

  private:
    T v_;
};

struct Rect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class RectTransform : public Component {
    RAVELOCK_COMPONENT(RectTransform)
  public:
    LayoutValue<glm::vec2> anchorMin{glm::vec2(0.5f)}, anchorMax{glm::vec2(0.5f)};  // of the parent
    LayoutValue<glm::vec2> pivot{glm::vec2(0.5f)};
    LayoutValue<glm::vec2> sizeDelta{glm::vec2(100.0f, 100.0f)};  // beyond the anchors' span

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    // Helpers for building screens.
    RectTransform& anchor(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
        return *this;
    }
    RectTransform& size(glm::vec2 s) {
        sizeDelta = s;
        return *this;
    }
    RectTransform& at(glm::vec2 p) {
        setAnchoredPosition(p);
        return *this;
    }
    RectTransform& stretch() {  // fill the parent
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        setAnchoredPosition({0, 0});
        return *this;
    }

    // The element's rectangle in canvas reference pixels (origin bottom-left of the canvas),
    // before the Transform's scale; worldRect applies the scale of this object and its parents.
    Rect rectIn(const Rect& parent) const;
    Rect worldRect() const;
    // The canvas rect of the nearest parent RectTransform, or the reference canvas.
    Rect parentRect() const;
    static glm::vec2 referenceSize() { return {1280.0f, 720.0f}; }
};

}  // namespace engine
