/*
 * Computes an element's rectangle from its parent's, recursing up through parentRect and worldRect
 * to the reference canvas. Nothing is cached here, so each call reads the current values.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
    auto p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    auto l = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, l.z});
}

// Example: in a 1280×720 parent with anchors and pivot at (1, 1), size 200×50 and position (-20,
// -20), the anchor point is (1280, 720) and the rectangle runs from (1060, 650) to (1260, 700).
Rect RectTransform::rectIn(const Rect& parent) const {
    glm::vec2 ps = parent.size();
    const glm::vec2 pv = pivot.get();
    glm::vec2 aMin = parent.min + ps * anchorMin.get();
    glm::vec2 aMax = parent.min + ps * anchorMax.get();
    glm::vec2 size = (aMax - aMin) + sizeDelta.get();
    glm::vec2 anchorPoint = aMin + (aMax - aMin) * pv;
    glm::vec2 origin = anchorPoint + anchoredPosition() - size * pv;
    return {origin, origin + size};
}

// Parents without a RectTransform are passed over, their scale included.
Rect RectTransform::parentRect() const {
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (auto* rt = g->getComponent<RectTransform>()) return rt->worldRect();
    return {{0, 0}, referenceSize()};
}

Rect RectTransform::worldRect() const {
    Rect parent = parentRect();
    Rect r = rectIn(parent);
    // Scale about the pivot by this object's scale (parents' scale is already in parent rect).
    glm::vec3 s = transform().localScale();
    glm::vec2 pv = r.min + r.size() * pivot.get();
    return {pv + (r.min - pv) * glm::vec2(s.x, s.y), pv + (r.max - pv) * glm::vec2(s.x, s.y)};
}

}  // namespace engine
