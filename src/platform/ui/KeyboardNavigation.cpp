/*
 * Lets arrow, confirm and shortcut keys work the buttons on screen. Each update drops a focus that
 * can no longer be pressed, then handles shortcuts, arrows and confirm in that order, choosing
 * from the list that reachable() builds from the layout. A button counts only when a press at its
 * centre would land on it, so keys and pointer agree on what is covered. Cards narrow the choice:
 * the top-most modal one keeps the keys to itself, and the current card names the buttons for
 * confirm and back.
 */
#include "platform/ui/KeyboardNavigation.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

constexpr glm::vec4 kRingColour{1.0f, 0.82f, 0.2f, 1.0f};
constexpr float kRingWidth = 6.0f;

bool pressable(const Button& b) {
    return b.enabled() && b.interactable && b.gameObject().activeInHierarchy();
}

bool onScreen(glm::vec2 p) {
    glm::vec2 s = PointerEvents::screenSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.x && p.y <= s.y;
}

// Four bars just outside the button's edges.
GameObject* makeRing(GameObject* parent) {
    GameObject* ring = GameObject::create("FocusRing", parent);
    ring->addComponent<RectTransform>()->stretch().size({2 * kRingWidth, 2 * kRingWidth});
    struct Bar {
        const char* name;
        glm::vec2 min, max, size;
    } bars[] = {{"Top", {0, 1}, {1, 1}, {0, kRingWidth}},
                {"Bottom", {0, 0}, {1, 0}, {0, kRingWidth}},
                {"Left", {0, 0}, {0, 1}, {kRingWidth, 0}},
                {"Right", {1, 0}, {1, 1}, {kRingWidth, 0}}};
    for (const Bar& b : bars) {
        GameObject* g = GameObject::create(b.name, ring);
        g->addComponent<RectTransform>()->anchor(b.min, b.max).size(b.size).at({0, 0});
        auto* img = g->addComponent<Image>();
        img->color = kRingColour;
        // The bars must not catch presses meant for the buttons around them.
        img->raycastTarget = false;
    }
    return ring;
}

// Walks up the parents starting with g itself, so root counts as inside root.
bool inside(const GameObject& g, const GameObject& root) {
    for (const GameObject* p = &g; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// List order is preference: the first button that can be pressed now wins, and references that no
// longer hold a button are passed over.
Button* firstPressable(const std::vector<Ref<Button>>& list) {
    for (const Ref<Button>& b : list)
        if (b && pressable(*b)) return b.get();
    return nullptr;
}

std::string nameOf(const Button* b) {
    return b ? b->gameObject().name() : std::string();
}

}  // namespace

UiCard::UiCard() {
    field("main", [this] { return Value(nameOf(mainButton())); });
    field("back", [this] { return Value(nameOf(backButton())); });
}

Button* UiCard::mainButton() const {
    return firstPressable(mainButtons);
}

Button* UiCard::backButton() const {
    return firstPressable(backButtons);
}

// Cards come in layout order, which top() and topModal() rely on when they search from the back.
std::vector<UiCard*> UiCard::open() {
    std::vector<UiCard*> out;
    const UiLayoutResult& l = UiLayout::current(PointerEvents::screenSize(), Time::unscaledTime());
    for (const UiElement& e : l.elements)
        if (auto* c = e.object->getComponent<UiCard>(); c && c->enabled()) out.push_back(c);
    return out;
}

UiCard* UiCard::top() {
    std::vector<UiCard*> all = open();
    return all.empty() ? nullptr : all.back();
}

UiCard* UiCard::topModal() {
    std::vector<UiCard*> all = open();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->modal) return *it;
    return nullptr;
}

// A modal card wins even when a card that is not modal comes later in the layout.
UiCard* UiCard::current() {
    UiCard* modal = topModal();
    return modal ? modal : top();
}

// Only the current card is asked. When it has no usable back button the result is false, and no
// card beneath it is tried.
bool UiCard::pressBack() {
    UiCard* c = current();
    if (!c) return false;
    Button* b = c->backButton();
    return b && b->click();
}

KeyboardNavigation::KeyboardNavigation() {
    field("focused",
          [this] { return Value(focus_ ? focus_->gameObject().name() : std::string()); });
}

std::vector<KeyboardNavigation::Target> KeyboardNavigation::reachable() {
    std::vector<Target> out;
    UiLayoutResult l = UiLayout::compute(PointerEvents::screenSize(), Time::unscaledTime());
    // A modal card keeps the keys to itself, backdrop or not (and while it grows into place).
    const UiCard* modal = UiCard::topModal();
    for (const UiElement& e : l.elements) {
        auto* b = e.object->getComponent<Button>();
        if (!b || !pressable(*b)) continue;
        if (modal && !inside(*e.object, modal->gameObject())) continue;
        glm::vec2 c = l.toScreen(e.rect.center());
        // The press target must be the button's own object, so a button covered at its centre is
        // left out even if its edges show.
        if (!onScreen(c) || PointerEvents::pressTarget(c) != e.object) continue;
        out.push_back({b, c});
    }
    return out;
}

// Applies the tests of reachable() to the focused button alone, without building the whole list.
bool KeyboardNavigation::focusReachable() const {
    Button* b = focus_.get();
    if (!b || !pressable(*b)) return false;
    if (const UiCard* modal = UiCard::topModal();
        modal && !inside(b->gameObject(), modal->gameObject()))
        return false;
    glm::vec2 c;
    bool on = false;
    return PointerEvents::screenCentre(b->gameObject(), c, &on) && on &&
           PointerEvents::pressTarget(c) == &b->gameObject();
}

void KeyboardNavigation::setFocus(Button* b) {
    // The hover look doubles as the focus look, so it has to be taken off the old button before
    // the new one gets it.
    if (Button* old = focus_.get(); old && old != b) old->hovered = false;
    focus_.reset(b);
    if (!b) {
        if (ring_) ring_->setActive(false);
        return;
    }
    b->hovered = true;
    logDebug("ui", "keyboard focus on {}", b->gameObject().name());
    // One ring is moved from button to button, and another is made only when ring_ no longer holds
    // one.
    if (!ring_) ring_.reset(makeRing(&b->gameObject()));
    if (ring_->parent() != &b->gameObject()) ring_->setParent(&b->gameObject(), false);
    ring_->setActive(true);
}

void KeyboardNavigation::move(glm::ivec2 dir) {
    std::vector<Target> all = reachable();
    if (all.empty()) {
        setFocus(nullptr);
        return;
    }
    // Points into `all`, which must stay unchanged until the end of the method. It stays null when
    // the focused button is no longer reachable.
    const Target* from = nullptr;
    for (const Target& t : all)
        if (t.button == focus_.get()) from = &t;
    if (!from) {
        // The first press shows where the focus is: on the main button, else the first.
        Button* pick = mainButton(all);
        setFocus(pick ? pick : all.front().button);
        return;
    }
    // The nearest button that way, counting a sideways step twice. A button no more than twice
    // as far aside as along the way goes before any further off it: Right from a card's button
    // reaches the card beside it, not a banner a little right and far below.
    glm::vec2 way(static_cast<float>(dir.x), static_cast<float>(-dir.y));  // screen y is down
    if (glm::length(way) == 0) return;
    way = glm::normalize(way);
    const Target* best = nullptr;
    bool bestInCone = false;
    float bestScore = std::numeric_limits<float>::max();
    for (const Target& t : all) {
        if (&t == from) continue;
        glm::vec2 d = t.centre - from->centre;
        float along = glm::dot(d, way);
        // Skips buttons behind, level with or less than about a pixel ahead of the focused one.
        if (along <= 1.0f) continue;
        // The cross product with a unit vector gives the distance sideways from the line of
        // travel.
        float aside = std::abs(d.x * way.y - d.y * way.x);
        float score = along + 2.0f * aside;
        bool inCone = aside <= 2.0f * along;
        // The cone outranks the score. Going right, an offset of (30, 70) scores 30 + 140 = 170
        // but lies outside, as 70 > 60; an offset of (200, 0) scores 200 inside the cone and wins
        // in whichever order the two come.
        if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            bestScore = score;
            bestInCone = inCone;
            best = &t;
        }
    }
    // With nothing that way the focus stays where it is.
    if (best) setFocus(best->button);
}

Button* KeyboardNavigation::mainButton(const std::vector<Target>& all) {
    // A card names its safe main button; only outside every card does the colour decide.
    if (UiCard* card = UiCard::current()) {
        for (const Ref<Button>& named : card->mainButtons)
            for (const Target& t : all)
                if (named && t.button == named.get()) return t.button;
        // A card whose named buttons are all out of reach gives none, so confirm() presses nothing
        // instead of guessing. move() then falls back to the first reachable button.
        return nullptr;
    }
    // The last match stays, which is the primary button latest in layout order.
    Button* main = nullptr;
    for (const Target& t : all)
        if (t.button->primary) main = t.button;
    return main;
}

bool KeyboardNavigation::confirm() {
    // A focused button takes the press if it can still be reached; otherwise confirm goes to the
    // main button.
    if (focusReachable()) return focus_->click();
    Button* main = mainButton(reachable());
    if (!main) return false;
    return main->click();
}

bool KeyboardNavigation::pressShortcuts(bool sideways) {
    using A = Input::Action;
    std::vector<A> pressed;
    for (A a : {A::Fire, A::Reset, A::Camera, A::Left, A::Right}) {
        if (!sideways && (a == A::Left || a == A::Right)) continue;
        if (Input::actionPressed(a)) pressed.push_back(a);
    }
    // Leaves before reachable() computes a layout, which most frames without a key press do not
    // need.
    if (pressed.empty()) return false;
    bool sidewaysTaken = false;
    for (A a : pressed) {
        // The top-most button answering it, as a finger there would press it.
        Button* hit = nullptr;
        // Built anew for each action, because the click for the one before may have changed what
        // is on screen.
        for (const Target& t : reachable())
            if (t.button->shortcut == a) hit = t.button;
        if (!hit) continue;
        hit->click();
        sidewaysTaken = sidewaysTaken || a == A::Left || a == A::Right;
    }
    // True when a left or right shortcut found its button, whatever click() returned, so that
    // update() does not also move the focus with that key.
    return sidewaysTaken;
}

void KeyboardNavigation::update() {
    glm::ivec2 d = Input::navigation();
    const bool ok = Input::confirmPressed();
    if (!DrivingControls::live().empty()) {
        // While the player drives the arrows are the car's and only the play actions press,
        // unless a modal card stands over play (looked for only when a key asks for it).
        const bool asked = focus_ || d != glm::ivec2(0) || ok;
        if (!asked || !UiCard::topModal()) {
            // Also reached when a key was pressed but no modal card is up: the arrows are then
            // ignored here, and Left and Right are withheld from the shortcuts.
            setFocus(nullptr);
            pressShortcuts(false);
            return;
        }
    }
    // Cleared before the arrows are handled, so the next one starts again from the main button.
    if (focus_ && !focusReachable()) setFocus(nullptr);
    // Only the sideways part is used up; an up or down press in the same frame still moves the
    // focus.
    if (pressShortcuts(true)) d.x = 0;
    if (d != glm::ivec2(0)) move(d);
    // Comes after move(), so an arrow and confirm in one frame press the newly focused button.
    if (ok) confirm();
}

void KeyboardNavigation::onDisable() {
    // The ring and the hover look sit on the focused button, not on this object, so they would
    // stay visible without this.
    setFocus(nullptr);
}

}  // namespace engine
