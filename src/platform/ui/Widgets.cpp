/*
 * Keeps the list of canvases, presses buttons and stores animator states. Canvases join the list
 * when constructed and leave it when destroyed. Canvas and animator changes bump TreeChanges, so
 * that a kept layout is not reused after them.
 */
#include "platform/ui/Widgets.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TreeChanges.h"

namespace engine {

namespace {
std::vector<Canvas*>& canvasList() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Canvas::Canvas() {
    canvasList().push_back(this);
    TreeChanges::bump();
}

Canvas::~Canvas() {
    std::erase(canvasList(), this);
    TreeChanges::bump();
}

const std::vector<Canvas*>& Canvas::all() {
    return canvasList();
}

Text::Text() {
    field("text", &text);
}

Image::Image() {
    field("sprite", &sprite);
    field("fillAmount", &fillAmount);
}

void Button::bind(Component* target, std::string op, Value arg) {
    handlers_.push_back({Ref<Component>(target), std::move(op), std::move(arg), nullptr});
}

void Button::addListener(std::function<void()> fn) {
    handlers_.push_back({{}, {}, {}, std::move(fn)});
}

Event<Button&>& Button::clicked() {
    static Event<Button&> e;
    return e;
}

// The checks run in order and the first that fails gives the reason; whyNot is left alone on
// success. A handler that fails is only logged: the later ones still run, clicked() is raised and
// the result is true.
bool Button::click(std::string* whyNot) {
    auto fail = [&](const char* why) {
        if (whyNot) *whyNot = why;
        return false;
    };
    if (!gameObject().activeInHierarchy()) return fail("hidden");
    if (!enabled()) return fail("disabled");
    if (!interactable) return fail("not interactable");
    auto handlers = handlers_;  // a handler may rewire the button
    for (auto& h : handlers) {
        if (h.callback) {
            h.callback();
            continue;
        }
        Component* t = h.target.get();
        if (!t) {
            logWarn("ui", "button {}: target of {} is gone", name(), h.operation);
            continue;
        }
        std::string err;
        if (!t->callOperation(h.operation, h.argument, &err))
            logWarn("ui", "button {}: {}", name(), err);
    }
    clicked().raise(*this);
    return true;
}

Button::Button() {
    field("interactable", &interactable);
}

// Playing the current state again restarts it, since the start time is stamped on each call.
void Animator::play(const std::string& state) {
    state_ = state;
    startedAt_ = Time::unscaledTime();
    TreeChanges::bump();
}

void Animator::setBool(const std::string& name, bool value) {
    for (auto& [n, v] : bools_)
        if (n == name) {
            // Setting the same value again does not bump, so code may repeat it every frame
            // without forcing a new layout.
            if (v != value) TreeChanges::bump();
            v = value;
            return;
        }
    bools_.emplace_back(name, value);
    TreeChanges::bump();
}

// A flag that was never set reads as false, so callers may ask any animator for any name.
bool Animator::getBool(const std::string& name) const {
    for (auto& [n, v] : bools_)
        if (n == name) return v;
    return false;
}

Animator::Animator() {
    field("state", &state_);
}

}  // namespace engine
