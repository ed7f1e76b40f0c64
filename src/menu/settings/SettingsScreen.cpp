/*
 * Shows the stored settings as texts, bars and key names, and turns presses, drags and captured
 * keys into changes. The number settings go through GameSettings::set and key changes through
 * GameSettings::setKeys, so they are stored and take effect at once; refresh then redraws from the
 * stored values instead of keeping copies here. Rebinding spans several updates: RebindKey sets
 * `waiting_` and starts a capture, and update takes the key when it arrives. `waiting_` is -1 when
 * no action waits, and whatever ends a wait early must also cancel the capture.
 */
#include "menu/settings/SettingsScreen.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>

#include "core/StoreKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WindowHost.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace menu {
namespace {

using Id = GameSettings::Id;
using engine::KeyBindings;

// Ids arrive as plain numbers through the operations, so they are checked before being cast and
// used as an index.
bool valid(int id) {
    return id >= 0 && id < GameSettings::kCount;
}

bool isSlider(Id id) {
    return id == Id::MusicVolume || id == Id::EffectsVolume || id == Id::Steering;
}

std::string shown(Id id, int v) {
    switch (id) {
        case Id::Fullscreen:
            return v ? "Fullscreen" : "Window";
        case Id::Quality:
            return GameSettings::qualityName(v);
        case Id::FrameCap:
            // "Display" is not a number of frames, so it goes without the " fps" that 50 and 60
            // get.
            return v == 2 ? "Display" : std::string(GameSettings::frameCapName(v)) + " fps";
        case Id::FrameTimes:
            return v ? "On" : "Off";
        case Id::MusicVolume:
        case Id::EffectsVolume:
        case Id::Steering:
            return std::to_string(v) + " %";
        case Id::WindowWidth:
        case Id::WindowHeight:
            return std::to_string(v);
    }
    return {};
}

// An action with several keys lists them with " / " between; one with none gives an empty text.
std::string keysOf(const KeyBindings& table, KeyBindings::Action a) {
    std::string out;
    for (int sc : table.keys(a)) {
        if (!out.empty()) out += " / ";
        out += KeyBindings::keyName(sc);
    }
    return out;
}

std::string caption(KeyBindings::Action a) {
    std::string n = KeyBindings::name(a);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

}  // namespace

SettingsScreen::SettingsScreen() {
    operation("OpenSettings", [this] { OpenSettings(); });
    operation("CloseSettings", [this] { CloseSettings(); });
    operation("ShowGroup", [this](int g) { ShowGroup(g); });
    operation("SettingLess", [this](int id) { SettingLess(id); });
    operation("SettingMore", [this](int id) { SettingMore(id); });
    operation("RebindKey", [this](int a) { RebindKey(a); });
    operation("DefaultKeys", [this] { DefaultKeys(); });
    operation("ControlSoundSetting", [this] { ControlSoundSetting(); });
    field("group", &group_);
    // Computed at each read: empty while nothing waits, otherwise the name of the action that
    // wants a key.
    field("waiting", [this] {
        return engine::Value(waiting_ < 0 ? std::string()
                                          : KeyBindings::name(KeyBindings::kActions[waiting_]));
    });
    field("keys", [] { return engine::Value(KeyBindings::active().toText()); });
    // What is in force now, as the engine holds it.
    field("qualityLevel",
          [] { return engine::Value(engine::RenderSettings::playerQualityLevel()); });
    field("frameRate", [] { return engine::Value(engine::Application::targetFrameRate()); });
    field("followsDisplay", [] { return engine::Value(engine::Application::followsDisplay()); });
    field("frameTimes", [] { return engine::Value(engine::FrameStats::overlayVisible()); });
    field("musicVolume", [] {
        return engine::Value(
            static_cast<int>(std::lround(engine::AudioListener::musicVolume() * 100)));
    });
    field("effectsVolume", [] {
        return engine::Value(
            static_cast<int>(std::lround(engine::AudioListener::effectsVolume() * 100)));
    });
    field("steering", [] {
        return engine::Value(
            static_cast<int>(std::lround(engine::Input::steeringSensitivity() * 100)));
    });
    field("fullscreen", [] { return engine::Value(engine::WindowHost::fullscreen()); });
    field("windowWidth", [] { return engine::Value(engine::WindowHost::windowedSize().x); });
    field("windowHeight", [] { return engine::Value(engine::WindowHost::windowedSize().y); });
}

void SettingsScreen::OpenSettings() {
    gameObject().setActive(true);
    // Reopens on the group shown last, since `group_` outlives closing.
    ShowGroup(group_);
}

// While a key is awaited the first call only drops that wait; the next one hides the screen.
void SettingsScreen::CloseSettings() {
    if (waiting_ >= 0) {
        waiting_ = -1;
        engine::Input::cancelCapture();
        notice_.clear();
        refresh();
        return;
    }
    gameObject().setActive(false);
}

// Covers hiding by another route than CloseSettings, so no capture is left to take a key meant for
// something else.
void SettingsScreen::onDisable() {
    if (waiting_ >= 0) engine::Input::cancelCapture();
    waiting_ = -1;
    notice_.clear();
}

void SettingsScreen::ShowGroup(int group) {
    // Clamped because the number comes from outside and indexes the groups and tabs; -1 shows the
    // first group.
    group_ = std::clamp(group, 0, kGroups - 1);
    for (int i = 0; i < kGroups; ++i) {
        if (engine::GameObject* g = groups[static_cast<size_t>(i)].get()) g->setActive(i == group_);
        if (engine::Image* t = tabs[static_cast<size_t>(i)].get())
            t->sprite = i == group_ ? "sprites/button_yellow" : "sprites/button_blue";
    }
    refresh();
}

int SettingsScreen::stepped(Id id, int value, int direction) {
    const GameSettings::Range& r = GameSettings::range(id);
    // A range of two values flips in either direction, so both buttons work as a toggle. The other
    // settings stop at their ends: a volume of 95 stepped up by 10 gives 100.
    if (r.max - r.min == 1) return value == r.min ? r.max : r.min;  // a toggle flips
    const int by = isSlider(id) ? 10 : 1;
    return std::clamp(value + (direction < 0 ? -by : by), r.min, r.max);
}

void SettingsScreen::step(int id, int direction) {
    if (!valid(id)) {
        engine::logWarn("ui", "settings: no setting {}", id);
        return;
    }
    const Id which = static_cast<Id>(id);
    GameSettings::set(which, stepped(which, GameSettings::get(which), direction));
    refresh();
}

void SettingsScreen::SettingLess(int id) {
    step(id, -1);
}
void SettingsScreen::SettingMore(int id) {
    step(id, 1);
}

// Calling this during a wait moves the wait to the new action. A number outside the action list is
// ignored and leaves a running wait alone.
void SettingsScreen::RebindKey(int action) {
    if (action < 0 || action >= KeyBindings::kActionCount) return;
    waiting_ = action;
    notice_.clear();
    engine::Input::captureNextKey();
    refresh();
}

void SettingsScreen::DefaultKeys() {
    // Without the cancel, the next key pressed would still be captured after the wait is gone.
    if (waiting_ >= 0) engine::Input::cancelCapture();
    waiting_ = -1;
    notice_.clear();
    GameSettings::setKeys(KeyBindings());
    refresh();
}

void SettingsScreen::ControlSoundSetting() {
    // The switch itself belongs to the hook; with none set, only the display is refreshed.
    if (toggleSound) toggleSound();
    refresh();
}

void SettingsScreen::update() {
    if (waiting_ >= 0) {
        // 0 means no key has arrived yet, so the branches below leave the wait as it is.
        const int sc = engine::Input::takeCapturedKey();
        // The window losing the focus lets go of every key, the wait included: it goes on.
        if (sc == 0 && !engine::Input::capturing()) engine::Input::captureNextKey();
        // Checked ahead of bindable() so that these two keys end the wait and keep the old
        // binding.
        if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
            waiting_ = -1;
            notice_.clear();
        } else if (sc != 0 && !KeyBindings::bindable(sc)) {
            notice_ = KeyBindings::keyName(sc) + " keeps its own job: choose another key";
            // Taking a key ends the capture, so a refused key needs a new one; `waiting_` stays
            // set and the player can try again.
            engine::Input::captureNextKey();
        } else if (sc != 0) {
            KeyBindings table = GameSettings::keys();
            const KeyBindings::Action a = KeyBindings::kActions[static_cast<size_t>(waiting_)];
            // Looked up before rebind, which changes who holds the key. Afterwards the table can
            // tell which keys the former holder received.
            std::optional<KeyBindings::Action> holder = table.actionOf(sc);
            table.rebind(a, sc);
            GameSettings::setKeys(table);
            // Choosing a key the action already has gives no notice, since nothing moved.
            notice_ = holder && *holder != a
                          ? KeyBindings::keyName(sc) + " moved from " + caption(*holder) +
                                ", which takes " + keysOf(table, *holder)
                          : std::string();
            engine::logInfo(
                "settings", "{} is now {}{}", KeyBindings::name(a), KeyBindings::keyName(sc),
                holder && *holder != a ? std::string(", swapped with ") + KeyBindings::name(*holder)
                                       : std::string());
            waiting_ = -1;
        }
    }
    // Redrawn on every update, so changes made outside this screen, such as a resized window, show
    // up too.
    refresh();
}

void SettingsScreen::refresh() {
    for (int i = 0; i < GameSettings::kCount; ++i) {
        const Id id = static_cast<Id>(i);
        const int v = GameSettings::get(id);
        if (engine::Text* t = values[static_cast<size_t>(i)].get()) t->text = shown(id, v);
        if (engine::Image* f = fills[static_cast<size_t>(i)].get()) {
            const GameSettings::Range& r = GameSettings::range(id);
            // Share of the range, not of the maximum: Steering 100 in 50 to 150 fills 0.5. Each
            // range has its maximum above its minimum, so the divisor is never zero.
            f->setFill(static_cast<float>(v - r.min) / static_cast<float>(r.max - r.min));
        }
    }
    if (engine::Text* t = soundValue.get())
        t->text =
            engine::SettingsStore::global().getInt(StoreKeys::SoundControl) == 1 ? "On" : "Off";
    if (engine::Text* t = windowSize.get()) {
        glm::ivec2 size = engine::WindowHost::windowedSize();
        // With no usable window size the stored one is shown.
        if (size.x <= 0)
            size = {GameSettings::get(Id::WindowWidth), GameSettings::get(Id::WindowHeight)};
        t->text = "Window size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                  ", kept between starts";
    }
    const KeyBindings& table = KeyBindings::active();
    for (int i = 0; i < KeyBindings::kActionCount; ++i) {
        engine::Text* t = keyTexts[static_cast<size_t>(i)].get();
        // Texts and bars the scene leaves out are skipped here and above, so a layout may carry
        // only some of them.
        if (!t) continue;
        t->text = i == waiting_ ? "press a key..." : keysOf(table, KeyBindings::kActions[i]);
    }
    if (engine::Text* t = prompt.get()) {
        // The wait has priority over a plain notice; a refusal notice then takes the place of the
        // Escape hint.
        if (waiting_ >= 0)
            t->text =
                "Press the new key for " +
                caption(KeyBindings::kActions[static_cast<size_t>(waiting_)]) +
                (notice_.empty() ? std::string(" (Escape: keep it as it is)") : " - " + notice_);
        else
            t->text = notice_.empty() ? "Press an action, then its new key. A key in use swaps."
                                      : notice_;
    }
}

// Listens only to the bars assigned at the time of the call, so `bars` has to be filled first.
void SettingsScreen::listenToBars() {
    for (auto& bar : bars)
        if (engine::GameObject* g = bar.get()) engine::PointerEvents::add(this, this, g);
}

void SettingsScreen::onPointerDown(const engine::PointerEvent& e) {
    slide(e);
}
void SettingsScreen::onDrag(const engine::PointerEvent& e) {
    slide(e);
}

// Shared by press and drag, so a click on a bar jumps there and a drag follows. The touched bar's
// index is also the setting's id.
void SettingsScreen::slide(const engine::PointerEvent& e) {
    for (int i = 0; i < GameSettings::kCount; ++i) {
        engine::GameObject* bar = bars[static_cast<size_t>(i)].get();
        if (!bar || bar != e.element) continue;
        auto* rt = bar->getComponent<engine::RectTransform>();
        if (!rt) return;
        const engine::Rect r = rt->worldRect();
        // The width is taken as at least 1 to avoid dividing by zero, and the clamp holds a drag
        // beyond either end at that end.
        const float t =
            std::clamp((e.position.x - r.min.x) / std::max(1.0f, r.size().x), 0.0f, 1.0f);
        const Id id = static_cast<Id>(i);
        const GameSettings::Range& range = GameSettings::range(id);
        // Sliders keep to whole steps of 5 so a drag lands on round figures.
        const float raw =
            static_cast<float>(range.min) + t * static_cast<float>(range.max - range.min);
        // For Steering, 0.37 along the bar is 87; divided by 5 that is 17.4, which rounds to 17
        // and gives 85.
        const int v = static_cast<int>(std::lround(raw / 5.0f)) * 5;
        // A drag sends many events within one step; only a changed value is stored and applied.
        if (v != GameSettings::get(id)) GameSettings::set(id, v);
        refresh();
        return;
    }
}

}  // namespace menu
