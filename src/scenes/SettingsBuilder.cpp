#include "scenes/SettingsBuilder.h"

#include <string>

#include "menu/settings/SettingsScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/WidgetKit.h"

namespace scenes {
namespace {

using engine::GameObject;
using Id = menu::GameSettings::Id;
namespace ui = menu::ui;

constexpr glm::vec2 kCard{1180, 660};
constexpr int kLabelSize = 30;
constexpr int kValueSize = 30;
constexpr float kRowHeight = 64.0f;
constexpr float kLabelX = -320.0f;  // the rows' labels (centre of a 420 wide box)
constexpr float kLessX = -60.0f, kMoreX = 280.0f, kValueX = 110.0f;
constexpr glm::vec2 kStepButton{84, kRowHeight};
constexpr glm::vec4 kTrack{0.08f, 0.1f, 0.18f, 1.0f};
constexpr glm::vec4 kFill{0.3f, 0.8f, 0.45f, 1.0f};
constexpr glm::vec4 kMuted{0.78f, 0.82f, 0.92f, 1.0f};

std::string rowName(Id id) {
    std::string key(menu::GameSettings::range(id).key);
    return "Row" + key.substr(std::string("Setting").size());
}

engine::Text* rowLabel(GameObject* row, const std::string& text) {
    return ui::label(row, "Label", text, kLabelSize, {420, 50}, {kLabelX, 0},
                     engine::TextAlign::Left);
}

// A row that steps a setting: label, Less, its value (or a slider's bar), More.
GameObject* row(GameObject* group, menu::SettingsScreen* screen, Id id, const std::string& text,
                float y) {
    GameObject* r = ui::element(group, rowName(id), {kCard.x - 80, kRowHeight}, {0, y});
    rowLabel(r, text);
    const int arg = static_cast<int>(id);
    ui::button(r, "Less", "<", "sprites/button_blue", kStepButton, {kLessX, 0})
        ->bind(screen, "SettingLess", arg);
    ui::button(r, "More", ">", "sprites/button_blue", kStepButton, {kMoreX, 0})
        ->bind(screen, "SettingMore", arg);
    const size_t i = static_cast<size_t>(id);
    const bool slider = id == Id::MusicVolume || id == Id::EffectsVolume || id == Id::Steering;
    if (slider) {
        GameObject* bar = ui::element(r, "Bar", {230, 30}, {kValueX, 0});
        auto* track = bar->addComponent<engine::Image>();
        track->color = kTrack;
        track->cornerRadius = 12;
        GameObject* fill = ui::element(bar, "Fill", {230, 30}, {0, 0});
        auto* f = fill->addComponent<engine::Image>();
        f->color = kFill;
        f->cornerRadius = 12;
        f->fillMethod = engine::FillMethod::Horizontal;
        f->raycastTarget = false;
        screen->bars[i] = bar;
        screen->fills[i] = f;
        screen->values[i] = ui::label(r, "Value", "", kValueSize, {150, 50}, {kMoreX + 130, 0});
    } else {
        screen->values[i] = ui::label(r, "Value", "", kValueSize, {260, 50}, {kValueX, 0});
    }
    return r;
}

GameObject* displayGroup(GameObject* card, menu::SettingsScreen* screen) {
    GameObject* g = ui::element(card, "GroupDisplay", {kCard.x, 420}, {0, -20});
    row(g, screen, Id::Fullscreen, "Screen", 132);
    row(g, screen, Id::Quality, "Graphics quality", 58);
    row(g, screen, Id::FrameCap, "Frame-rate cap", -16);
    row(g, screen, Id::FrameTimes, "Frame times (F3)", -90);
    engine::Text* size = ui::label(g, "WindowSize", "", 26, {kCard.x - 120, 40}, {0, -160});
    size->color = kMuted;
    screen->windowSize = size;
    return g;
}

GameObject* soundGroup(GameObject* card, menu::SettingsScreen* screen) {
    GameObject* g = ui::element(card, "GroupSound", {kCard.x, 420}, {0, -20});
    GameObject* sound = ui::element(g, "RowSound", {kCard.x - 80, kRowHeight}, {0, 132});
    rowLabel(sound, "Sound");
    ui::button(sound, "Toggle", "ON / OFF", "sprites/button_blue", {220, kRowHeight},
               {kLessX + 68, 0})
        ->bind(screen, "ControlSoundSetting");
    screen->soundValue = ui::label(sound, "Value", "", kValueSize, {200, 50}, {kMoreX, 0});
    row(g, screen, Id::MusicVolume, "Music", 46);
    row(g, screen, Id::EffectsVolume, "Effects", -40);
    ui::label(g, "Note", "With the sound off nothing plays; with it on, at these volumes.", 26,
              {kCard.x - 120, 40}, {0, -130})
        ->color = kMuted;
    return g;
}

GameObject* controlsGroup(GameObject* card, menu::SettingsScreen* screen) {
    GameObject* g = ui::element(card, "GroupControls", {kCard.x, 420}, {0, -20});
    // Two columns of four actions: driving on the left, the rest on the right.
    for (int i = 0; i < engine::KeyBindings::kActionCount; ++i) {
        const auto a = engine::KeyBindings::kActions[static_cast<size_t>(i)];
        const float x = i < 4 ? -280.0f : 290.0f;
        const float y = 128.0f - static_cast<float>(i % 4) * 62.0f;
        std::string name = engine::KeyBindings::name(a);
        GameObject* r = ui::element(g, "Key_" + name, {540, 56}, {x, y});
        std::string label = name;
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
        ui::label(r, "Label", label, kLabelSize, {200, 50}, {-160, 0}, engine::TextAlign::Left);
        engine::Button* b = ui::button(r, "Rebind", "", "sprites/button_blue", {280, 56}, {110, 0});
        b->bind(screen, "RebindKey", i);
        screen->keyTexts[static_cast<size_t>(i)] =
            ui::label(&b->gameObject(), "Keys", "", 28, {270, 50}, {0, 0});
    }
    row(g, screen, Id::Steering, "Steering", -122);
    ui::button(g, "KeysDefaults", "DEFAULTS", "sprites/button_yellow", {220, 72}, {-430, -258})
        ->bind(screen, "DefaultKeys");
    engine::Text* p = ui::label(g, "Prompt", "", 26, {kCard.x - 100, 36}, {0, -185});
    p->color = ui::kTitleColor;
    screen->prompt = p;
    ui::label(g, "Controller",
              "Controller: stick steers, triggers drive, A handbrake,\n"
              "B back, X rocket, Y reset, RB camera",
              22, {600, 64}, {0, -252})
        ->color = kMuted;
    return g;
}

}  // namespace

menu::SettingsScreen* buildSettingsScreen(GameObject* canvas, std::function<void()> toggleSound) {
    GameObject* p = ui::popup(canvas, "SettingsScreen", "SETTINGS", kCard);
    auto* screen = p->addComponent<menu::SettingsScreen>();
    screen->toggleSound = std::move(toggleSound);
    GameObject* card = ui::contentOf(p);

    const char* tabNames[] = {"TabDisplay", "TabSound", "TabControls"};
    const char* tabCaptions[] = {"DISPLAY", "SOUND", "CONTROLS"};
    for (int i = 0; i < menu::SettingsScreen::kGroups; ++i) {
        engine::Button* tab = ui::button(card, tabNames[i], tabCaptions[i], "sprites/button_blue",
                                         {300, 72}, {(static_cast<float>(i) - 1) * 330.0f, 200});
        tab->bind(screen, "ShowGroup", i);
        screen->tabs[static_cast<size_t>(i)] = tab->gameObject().getComponent<engine::Image>();
    }
    screen->groups[0] = displayGroup(card, screen);
    screen->groups[1] = soundGroup(card, screen);
    screen->groups[2] = controlsGroup(card, screen);

    engine::Button* done = ui::button(card, "CloseSettings", "DONE", "sprites/button_green",
                                      {240, 80}, {kCard.x / 2 - 160, -kCard.y / 2 + 60}, screen);
    ui::keys(p, done, done);
    screen->listenToBars();
    screen->ShowGroup(0);
    return screen;
}

}  // namespace scenes
