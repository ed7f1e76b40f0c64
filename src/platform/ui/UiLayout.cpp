/*
 * Flattens the active canvases of the loaded scenes into one list of elements in draw order, with
 * their final rectangles. compute() sets the scale from the screen, sorts the root canvases, and
 * walks each tree from parent to children, combining scale and shift on the way down. Hit testing
 * relies on the list order, where later means on top.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiMotion.h"
#include "platform/ui/Widgets.h"

namespace engine {

glm::vec2 UiLayoutResult::toCanvas(glm::vec2 s) const {
    return {s.x / canvasScale, (screenSize.y - s.y) / canvasScale};
}

glm::vec2 UiLayoutResult::toScreen(glm::vec2 c) const {
    return {c.x * canvasScale, screenSize.y - c.y * canvasScale};
}

namespace {

// p ↦ k·p + t
struct Affine {
    float k = 1;
    glm::vec2 t{0.0f};
    glm::vec2 apply(glm::vec2 p) const { return k * p + t; }
    // Applies inner first: k * (inner.k * p + inner.t) + t.
    Affine then(const Affine& inner) const { return {k * inner.k, k * inner.t + t}; }
};

void walk(GameObject& g, Canvas* canvas, const Rect& parentLocal, const Affine& m, int depth,
          double now, std::vector<UiElement>& out) {
    if (!g.activeInHierarchy()) return;
    auto* rt = g.getComponent<RectTransform>();
    // The canvas object at depth 0 fills the area it is given; its own anchors, scale and rotation
    // are not used.
    Rect local = (rt && depth > 0) ? rt->rectIn(parentLocal) : parentLocal;
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    glm::vec2 p = local.min + local.size() * pivot;

    // Scaling is uniform and taken from x alone, since Affine holds a single factor.
    float s = depth > 0 ? g.transform().localScale().x : 1.0f;
    glm::vec2 shift{0.0f};
    if (auto* anim = g.getComponent<Animator>(); anim && anim->enabled()) {
        UiOffset o = UiMotion::of(*anim, local.size().y, now);
        s *= o.scale;
        shift = o.translate;
    }
    if (auto* b = g.getComponent<Button>(); b && b->pressed && b->interactable)
        s *= UiLayout::kPressedScale;
    // Scale about the pivot, then the motion's shift.
    Affine own{s, p - s * p + shift};
    // The pivot maps to itself plus the shift. With s 0.5, pivot 100 and no shift, t is 50, so 80
    // moves to 90 and 100 stays.
    Affine node = m.then(own);

    UiElement e;
    e.object = &g;
    e.canvas = canvas;
    e.rect = {node.apply(local.min), node.apply(local.max)};
    e.scale = node.k;
    e.depth = depth;
    glm::quat q = g.transform().localRotation();
    // The rotation is only reported; e.rect stays axis-aligned and ignores it.
    if (depth > 0 && (q.x != 0 || q.y != 0 || q.z != 0))
        e.rotation = g.transform().localEulerAngles().z;
    out.push_back(e);
    // Children get the unscaled local rectangle together with node, so each scale is applied once.
    for (auto& c : g.children()) walk(*c, canvas, local, node, depth + 1, now, out);
}

}  // namespace

UiLayoutResult UiLayout::compute(glm::vec2 screenSize, double now) {
    UiLayoutResult r;
    r.screenSize = glm::max(screenSize, glm::vec2(1.0f));
    // Only the height sets the scale. A 2400x1080 screen gives 1.5 and a canvas of 1600x720, so a
    // wider screen shows more canvas at the same element size.
    r.canvasScale = r.screenSize.y / RectTransform::referenceSize().y;
    r.canvasSize = {r.screenSize.x / r.canvasScale, RectTransform::referenceSize().y};

    // Root canvases: a Canvas with no Canvas above it.
    std::vector<Canvas*> roots;
    for (Scene* s : SceneManager::loadedScenes())
        s->visit([&](GameObject& g) {
            if (!g.activeInHierarchy()) return true;
            auto* c = g.getComponent<Canvas>();
            if (c && c->enabled()) {
                bool nested = false;
                // A nested canvas is reached by the walk of the outer one; listing it as a root
                // too would add its elements twice.
                for (GameObject* p = g.parent(); p && !nested; p = p->parent())
                    nested = p->getComponent<Canvas>() != nullptr;
                if (!nested) roots.push_back(c);
            }
            return true;
        });
    // Stable, so canvases with equal sortingOrder keep the order in which they were visited.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Rect full{{0, 0}, r.canvasSize};
    for (Canvas* c : roots) walk(c->gameObject(), c, full, Affine{}, 0, now, r.elements);
    return r;
}

}  // namespace engine
