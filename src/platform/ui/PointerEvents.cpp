/*
 * Turns the window's pointer calls into handler calls and button presses, hovers and clicks. The
 * calls share one state: the registrations, the presses held by pointer id, and the hovered
 * button. A press picks its receivers once, and its later moves and release go to those same
 * receivers wherever the pointer has gone. Handlers may add, remove or end presses from inside a
 * call, so lists are copied or moved out of the shared state before delivery.
 */
#include "platform/ui/PointerEvents.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/TreeChanges.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

struct Registration {
    PointerHandler* handler;
    Ref<Component> owner;
    Ref<GameObject> element;
    // Tells a background handler from one whose element was destroyed, since both give a null
    // `element`.
    bool hasElement;
};

struct Press {
    glm::vec2 last{0.0f};
    bool onUi = false;
    Ref<Button> button;
    std::vector<Registration> handlers;  // the element is the one the press reached
};

struct State {
    glm::vec2 screen{1280, 720};
    std::vector<Registration> regs;
    std::map<int, Press> presses;
    Ref<Button> hovered;
};
State& st() {
    static State s;
    return s;
}

// Checked when a press picks its receivers, not on delivery: a handler disabled in mid-press still
// gets its drags and release.
bool live(const Registration& r) {
    Component* c = r.owner.get();
    if (!c || !c->isActiveAndEnabled()) return false;
    if (r.hasElement && !r.element) return false;
    return true;
}

void purge() {
    std::erase_if(st().regs, [](const Registration& r) { return !r.owner; });
}

UiLayoutResult layoutNow() {
    return UiLayout::compute(st().screen, Time::unscaledTime());
}

// The result points into `l`, so it is valid only as long as that layout is.
const UiElement* topTarget(const UiLayoutResult& l, glm::vec2 canvasPoint) {
    for (auto it = l.elements.rbegin(); it != l.elements.rend(); ++it) {
        auto* img = it->object->getComponent<Image>();
        if (!img || !img->enabled() || !img->raycastTarget) continue;
        if (it->rect.contains(canvasPoint)) return &*it;
    }
    return nullptr;
}

PointerEvent eventFor(int id, glm::vec2 screen, glm::vec2 last, const UiLayoutResult& l) {
    PointerEvent e;
    e.pointerId = id;
    e.screenPosition = screen;
    e.screenDelta = screen - last;
    e.position = l.toCanvas(screen);
    // Screen y runs down and canvas y up, hence the minus. On a screen 1080 high the scale is 1.5,
    // so a drag of 30 pixels down gives a delta y of -20.
    e.delta = glm::vec2(e.screenDelta.x, -e.screenDelta.y) / l.canvasScale;
    return e;
}

// Handlers whose owner went away since the press are skipped.
void deliver(const std::vector<Registration>& regs, PointerEvent e,
             void (PointerHandler::*hook)(const PointerEvent&)) {
    for (auto& r : regs) {
        if (!r.owner) continue;
        bool stillRegistered = false;
        // An earlier hook in this loop may have removed this handler, and `regs` is a copy that
        // would not show it.
        for (auto& live : st().regs) stillRegistered |= live.handler == r.handler;
        if (!stillRegistered) continue;
        e.element = r.element.get();
        (r.handler->*hook)(e);
    }
}

void setHover(Button* b) {
    Button* old = st().hovered.get();
    if (old == b) return;
    if (old) old->hovered = false;
    st().hovered.reset(b);
    if (b) b->hovered = true;
}

}  // namespace

void PointerEvents::add(PointerHandler* handler, Component* owner, GameObject* element) {
    if (!handler || !owner) return;
    // A repeated pair is replaced, so it moves to the end and takes the new owner. Comparing
    // `hasElement` keeps a background registration from matching one whose element is gone.
    std::erase_if(st().regs, [&](const Registration& r) {
        return r.handler == handler && r.hasElement == (element != nullptr) &&
               r.element.get() == element;
    });
    st().regs.push_back(
        {handler, Ref<Component>(owner), Ref<GameObject>(element), element != nullptr});
}

void PointerEvents::remove(PointerHandler* handler) {
    std::erase_if(st().regs, [&](const Registration& r) { return r.handler == handler; });
    // Presses hold their own copies, so a handler removed while a pointer is down must leave those
    // too.
    for (auto& [id, p] : st().presses)
        std::erase_if(p.handlers, [&](const Registration& r) { return r.handler == handler; });
}

void PointerEvents::setScreenSize(glm::vec2 px) {
    // At least one pixel each way, because the layout scale derived from the height is divided by.
    st().screen = glm::max(px, glm::vec2(1.0f));
}
glm::vec2 PointerEvents::screenSize() {
    return st().screen;
}

GameObject* PointerEvents::hitTest(glm::vec2 screen) {
    auto l = layoutNow();
    const UiElement* e = topTarget(l, l.toCanvas(screen));
    return e ? e->object : nullptr;
}

namespace {
// Bubbles from the hit element to its canvas: the first Button or element handler takes the
// press; with neither, the hit element (a backdrop) swallows it.
GameObject* receiverOf(const UiElement& hit, std::vector<Registration>* handlers, Button** button) {
    // Every live handler on the object that takes the press is collected, along with a Button on
    // that same object; objects further up get nothing.
    for (GameObject* g = hit.object; g; g = g->parent()) {
        bool took = false;
        for (auto& r : st().regs)
            if (r.hasElement && r.element.get() == g && live(r)) {
                if (handlers) handlers->push_back(r);
                took = true;
            }
        if (auto* b = g->getComponent<Button>(); b && b->enabled()) {
            // A button that is not interactable still takes the press but is not reported, so it
            // blocks what lies above it and is never clicked.
            if (b->interactable && button) *button = b;
            took = true;
        }
        if (took) return g;
        if (g == &hit.canvas->gameObject()) break;
    }
    return hit.object;
}
}  // namespace

GameObject* PointerEvents::pressTarget(glm::vec2 screen, GameObject** hitObject) {
    purge();
    auto l = layoutNow();
    const UiElement* hit = topTarget(l, l.toCanvas(screen));
    if (hitObject) *hitObject = hit ? hit->object : nullptr;
    return hit ? receiverOf(*hit, nullptr, nullptr) : nullptr;
}

bool PointerEvents::screenCentre(const GameObject& g, glm::vec2& screen, bool* onScreen) {
    auto l = layoutNow();
    for (const UiElement& e : l.elements)
        if (e.object == &g) {
            glm::vec2 c = e.rect.center();
            screen = l.toScreen(c);
            // Written only when the object is found; on false the caller's values stay as they
            // were.
            if (onScreen)
                *onScreen = c.x >= 0 && c.y >= 0 && c.x <= l.canvasSize.x && c.y <= l.canvasSize.y;
            return true;
        }
    return false;
}

void PointerEvents::pointerDown(int id, glm::vec2 screen) {
    Input::notePointerDown();  // before the hit test: a press on the road brings the pedals back
    purge();
    auto l = layoutNow();
    // A second down for a held id first ends the old press as a normal release, which can click
    // its button.
    if (st().presses.count(id)) pointerUp(id, screen);
    Press press;
    press.last = screen;
    const UiElement* hit = topTarget(l, l.toCanvas(screen));
    press.onUi = hit != nullptr;
    if (hit) {
        Button* b = nullptr;
        receiverOf(*hit, &press.handlers, &b);
        if (b) {
            b->pressed = true;
            // `pressed` is a plain field, so the cached layout must be told that the button's
            // scale changes.
            TreeChanges::bump();
            press.button.reset(b);
        }
    } else {
        for (auto& r : st().regs)
            if (!r.hasElement && live(r)) press.handlers.push_back(r);
    }
    // Stored before delivery so that isDown() and remove() already see the press inside
    // onPointerDown; the copy survives changes to the stored list.
    auto handlers = press.handlers;
    st().presses[id] = std::move(press);
    deliver(handlers, eventFor(id, screen, screen, l), &PointerHandler::onPointerDown);
}

void PointerEvents::pointerMove(int id, glm::vec2 screen) {
    auto it = st().presses.find(id);
    if (it == st().presses.end()) {
        if (id == 0) {  // the mouse hovering
            auto l = layoutNow();
            const UiElement* hit = topTarget(l, l.toCanvas(screen));
            Button* b = nullptr;
            for (GameObject* g = hit ? hit->object : nullptr; g && !b; g = g->parent())
                b = g->getComponent<Button>();
            // The nearest Button up the tree decides: if it is not interactable nothing is
            // hovered, even with another Button further up.
            setHover(b && b->interactable ? b : nullptr);
        }
        return;
    }
    auto l = layoutNow();
    Press& p = it->second;
    PointerEvent e = eventFor(id, screen, p.last, l);
    // Updated before delivery, as a hook may end this press and leave `p` dangling.
    p.last = screen;
    auto handlers = p.handlers;
    deliver(handlers, e, &PointerHandler::onDrag);
}

void PointerEvents::pointerUp(int id, glm::vec2 screen) {
    auto it = st().presses.find(id);
    if (it == st().presses.end()) return;
    Press p = std::move(it->second);
    // Erased first, so inside the hooks the pointer counts as up and a nested release does
    // nothing.
    st().presses.erase(it);
    auto l = layoutNow();
    deliver(p.handlers, eventFor(id, screen, p.last, l), &PointerHandler::onPointerUp);
    // Read after delivery: null if a handler destroyed the button, and then there is no click.
    Button* b = p.button.get();
    if (!b) return;
    b->pressed = false;
    TreeChanges::bump();
    // Clicked only when released over the same button.
    const UiElement* hit = topTarget(l, l.toCanvas(screen));
    for (GameObject* g = hit ? hit->object : nullptr; g; g = g->parent())
        if (g == &b->gameObject()) {
            b->click();
            break;
        }
}

void PointerEvents::cancelAll() {
    // Taken out whole, so hooks that start or end presses do not disturb this loop.
    auto presses = std::move(st().presses);
    st().presses.clear();
    for (auto& [id, p] : presses) {
        if (Button* b = p.button.get()) {
            b->pressed = false;
            TreeChanges::bump();
        }
        PointerEvent e;
        e.pointerId = id;
        e.screenPosition = p.last;
        deliver(p.handlers, e, &PointerHandler::onPointerUp);
    }
    setHover(nullptr);
}

bool PointerEvents::isDown(int id) {
    return st().presses.count(id) > 0;
}

void PointerEvents::reset() {
    // Unlike cancelAll, sends no releases; the screen size is kept.
    st().regs.clear();
    st().presses.clear();
    st().hovered.reset();
}

}  // namespace engine
