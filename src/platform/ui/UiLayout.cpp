#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TreeChanges.h"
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

struct Walk {
    double now = 0;
    bool moving = false;  // an animated motion or a pressed button: the layout ages with time
    std::vector<UiElement>* out = nullptr;
};

void walk(GameObject& g, Canvas* canvas, const Rect& parentLocal, const Affine& m, int depth,
          Walk& w) {
    if (!g.activeInHierarchy()) return;
    g.transform().watchForLayout();
    auto* rt = g.getComponent<RectTransform>();
    Rect local = (rt && depth > 0) ? rt->rectIn(parentLocal) : parentLocal;
    glm::vec2 pivot = rt ? rt->pivot.get() : glm::vec2(0.5f);
    glm::vec2 p = local.min + local.size() * pivot;

    float s = depth > 0 ? g.transform().localScale().x : 1.0f;
    glm::vec2 shift{0.0f};
    if (auto* anim = g.getComponent<Animator>(); anim && anim->enabled()) {
        UiOffset o = UiMotion::of(*anim, local.size().y, w.now, &w.moving);
        s *= o.scale;
        shift = o.translate;
    }
    if (auto* b = g.getComponent<Button>(); b && b->pressed) {
        // Whether it is still interactable is a plain field: read again on every layout.
        w.moving = true;
        if (b->interactable) s *= UiLayout::kPressedScale;
    }
    // Scale about the pivot, then the motion's shift.
    Affine own{s, p - s * p + shift};
    Affine node = m.then(own);

    UiElement e;
    e.object = &g;
    e.canvas = canvas;
    e.rect = {node.apply(local.min), node.apply(local.max)};
    e.scale = node.k;
    e.depth = depth;
    glm::quat q = g.transform().localRotation();
    if (depth > 0 && (q.x != 0 || q.y != 0 || q.z != 0))
        e.rotation = g.transform().localEulerAngles().z;
    w.out->push_back(e);
    for (auto& c : g.children()) walk(*c, canvas, local, node, depth + 1, w);
}

// Where an object stands in scene order: its scene's place among the loaded scenes, then the
// sibling index of each object from the root down.
std::vector<int> sceneOrderKey(GameObject& g, const std::vector<Scene*>& scenes) {
    std::vector<int> key;
    for (GameObject* o = &g; o; o = o->parent()) key.push_back(o->siblingIndex());
    int scene =
        static_cast<int>(std::find(scenes.begin(), scenes.end(), &g.scene()) - scenes.begin());
    key.push_back(scene);
    std::reverse(key.begin(), key.end());
    return key;
}

// The active root canvases (a Canvas with no Canvas above it) of the loaded scenes, in scene
// order. Only the canvases are looked at, never the rest of the scenes.
std::vector<Canvas*> activeRoots() {
    const std::vector<Scene*> scenes = SceneManager::loadedScenes();
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* c : Canvas::all()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject& g = c->gameObject();
        if (g.destroyPending()) continue;
        if (std::find(scenes.begin(), scenes.end(), &g.scene()) == scenes.end()) continue;
        bool nested = false;
        for (GameObject* p = g.parent(); p && !nested; p = p->parent())
            nested = p->getComponent<Canvas>() != nullptr;
        if (!nested) found.emplace_back(sceneOrderKey(g, scenes), c);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> roots;
    roots.reserve(found.size());
    for (auto& f : found) roots.push_back(f.second);
    return roots;
}

struct Cache {
    bool valid = false;
    bool moving = false;
    uint64_t changes = 0;
    std::vector<uint64_t> scenes;
    std::vector<std::pair<Canvas*, int>> order;  // the roots and the sortingOrder they had
    UiLayoutResult result;
    int64_t builds = 0;
};
Cache& cache() {
    static Cache c;
    return c;
}

std::vector<uint64_t> sceneSerials() {
    std::vector<uint64_t> out;
    for (Scene* s : SceneManager::loadedScenes()) out.push_back(s->serial());
    return out;
}

bool cacheHolds(const Cache& c, glm::vec2 screen) {
    if (!c.valid || c.moving || c.changes != TreeChanges::count()) return false;
    if (c.result.screenSize != screen) return false;
    // A canvas's sortingOrder is a plain field: compared rather than watched.
    for (auto& [canvas, order] : c.order)
        if (canvas->sortingOrder != order) return false;
    return c.scenes == sceneSerials();
}

}  // namespace

const UiLayoutResult& UiLayout::current(glm::vec2 screenSize, double now) {
    Cache& c = cache();
    screenSize = glm::max(screenSize, glm::vec2(1.0f));
    if (cacheHolds(c, screenSize)) return c.result;

    UiLayoutResult& r = c.result;
    r.screenSize = screenSize;
    r.canvasScale = r.screenSize.y / RectTransform::referenceSize().y;
    r.canvasSize = {r.screenSize.x / r.canvasScale, RectTransform::referenceSize().y};
    r.elements.clear();

    std::vector<Canvas*> roots = activeRoots();
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Walk w;
    w.now = now;
    w.out = &r.elements;
    Rect full{{0, 0}, r.canvasSize};
    for (Canvas* canvas : roots) walk(canvas->gameObject(), canvas, full, Affine{}, 0, w);

    c.order.clear();
    for (Canvas* canvas : roots) c.order.emplace_back(canvas, canvas->sortingOrder);
    c.scenes = sceneSerials();
    c.moving = w.moving;
    // Read last: the walk itself may have marked transforms as watched, never changed them.
    c.changes = TreeChanges::count();
    c.valid = true;
    ++c.builds;
    return r;
}

UiLayoutResult UiLayout::compute(glm::vec2 screenSize, double now) {
    return current(screenSize, now);
}

int64_t UiLayout::builds() {
    return cache().builds;
}

void UiLayout::invalidate() {
    cache().valid = false;
}

}  // namespace engine
