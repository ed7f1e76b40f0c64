/*
 * Builds the settings card: three tabs, three groups of rows laid over one another, and DONE. Rows
 * bind their buttons to operations of the SettingsScreen by name, with the setting's id or the
 * action's index as the argument, and store their texts and bars in the screen's arrays under that
 * same number. The screen can therefore refresh a row without searching for it. Listening to the
 * bars and showing the first group come last, when those arrays are filled.
 */
#include "scenes/SettingsBuilder.h"

#include <cctype>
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

// Nearly the whole 1280 × 720 canvas: every button keeps the kit's 88 px touch height.
constexpr glm::vec2 kCard{1240, 700};
constexpr float kButton = 88.0f;
// With buttons 88 high this leaves 4 px between neighbouring rows.
constexpr float kRowStep = 92.0f;
constexpr int kLabelSize = 30;
constexpr int kValueSize = 30;
// A row: its label, Less, the value (or a slider's bar), More, a slider's figure.
constexpr float kLabelX = -370.0f;  // the centre of a 400 wide box, left-aligned text
// Less spans -144 to -56 and More 216 to 304. The 240 wide bar between them spans -40 to 200, so
// 16 px stay free on each side; a 260 wide value text leaves 6.
constexpr float kLessX = -100.0f, kValueX = 80.0f, kMoreX = 260.0f, kFigureX = 390.0f;
constexpr glm::vec4 kTrack{0.08f, 0.1f, 0.18f, 1.0f};
constexpr glm::vec4 kFill{0.3f, 0.8f, 0.45f, 1.0f};
constexpr glm::vec4 kMuted{0.78f, 0.82f, 0.92f, 1.0f};

// Cuts the first seven characters by length without checking them: "SettingQuality" becomes
// "RowQuality". A key shorter than that prefix would make substr throw.
std::string rowName(Id id) {
    std::string key(menu::GameSettings::range(id).key);
    return "Row" + key.substr(std::string("Setting").size());
}

engine::Text* rowLabel(GameObject* row, const std::string& text) {
    return ui::label(row, "Label", text, kLabelSize, {400, 50}, {kLabelX, 0},
                     engine::TextAlign::Left);
}

// A row that steps a setting with Less and More.
GameObject* row(GameObject* group, menu::SettingsScreen* screen, Id id, const std::string& text,
                float y) {
    // The same id serves three ends: it names the row, is the argument of both buttons, and is the
    // index into the screen's arrays. One pair of operations can so step every setting.
    GameObject* r = ui::element(group, rowName(id), {kCard.x - 80, kButton}, {0, y});
    rowLabel(r, text);
    const int arg = static_cast<int>(id);
    ui::button(r, "Less", "<", "sprites/button_blue", {kButton, kButton}, {kLessX, 0})
        ->bind(screen, "SettingLess", arg);
    ui::button(r, "More", ">", "sprites/button_blue", {kButton, kButton}, {kMoreX, 0})
        ->bind(screen, "SettingMore", arg);
    const size_t i = static_cast<size_t>(id);
    // A new slider setting has to be added here, or it gets a plain value text and no bar.
    const bool slider = id == Id::MusicVolume || id == Id::EffectsVolume || id == Id::Steering;
    if (!slider) {
        screen->values[i] = ui::label(r, "Value", "", kValueSize, {260, 50}, {kValueX, 0});
        return r;
    }
    // The bar takes a press or a drag of the pointer as well.
    GameObject* bar = ui::element(r, "Bar", {240, 34}, {kValueX, 0});
    auto* track = bar->addComponent<engine::Image>();
    track->color = kTrack;
    track->cornerRadius = 14;
    auto* fill = ui::element(bar, "Fill", {240, 34}, {0, 0})->addComponent<engine::Image>();
    fill->color = kFill;
    fill->cornerRadius = 14;
    fill->fillMethod = engine::FillMethod::Horizontal;
    // The fill covers the track, so it ignores the pointer and leaves presses and drags to the bar
    // beneath.
    fill->raycastTarget = false;
    screen->bars[i] = bar;
    screen->fills[i] = fill;
    screen->values[i] = ui::label(r, "Value", "", kValueSize, {150, 50}, {kFigureX, 0});
    return r;
}

// All groups share the same centre, so only one may be visible at a time. The first row, at y =
// 130, reaches up to 174, just under the tabs, whose lower edge is at 178.
GameObject* group(GameObject* card, const char* name) {
    return ui::element(card, name, {kCard.x, 420}, {0, 0});
}

GameObject* displayGroup(GameObject* card, menu::SettingsScreen* screen) {
    GameObject* g = group(card, "GroupDisplay");
    row(g, screen, Id::Fullscreen, "Screen", 130);
    row(g, screen, Id::Quality, "Graphics quality", 130 - kRowStep);
    row(g, screen, Id::FrameCap, "Frame-rate cap", 130 - 2 * kRowStep);
    row(g, screen, Id::FrameTimes, "Frame times (F3)", 130 - 3 * kRowStep);
    // This line sits beside DONE: it spans -590 to 270, and DONE begins at 342.
    engine::Text* size = ui::label(g, "WindowSize", "", 24, {860, 60}, {-160, -275});
    size->color = kMuted;
    screen->windowSize = size;
    return g;
}

// The on/off row is made by hand because it has a single toggle and no Less and More; its text
// goes to soundValue, not into the values array.
GameObject* soundGroup(GameObject* card, menu::SettingsScreen* screen) {
    GameObject* g = group(card, "GroupSound");
    GameObject* sound = ui::element(g, "RowSound", {kCard.x - 80, kButton}, {0, 130});
    rowLabel(sound, "Sound");
    // The offset of 71 lines the left edges up: centred at -29 and 230 wide, the button starts at
    // -144, as Less does in the rows below.
    ui::button(sound, "Toggle", "ON / OFF", "sprites/button_blue", {230, kButton}, {kLessX + 71, 0})
        ->bind(screen, "ControlSoundSetting");
    screen->soundValue = ui::label(sound, "Value", "", kValueSize, {200, 50}, {kMoreX + 40, 0});
    row(g, screen, Id::MusicVolume, "Music", 130 - kRowStep);
    row(g, screen, Id::EffectsVolume, "Effects", 130 - 2 * kRowStep);
    ui::label(g, "Note", "With the sound off nothing plays; with it on, at these volumes.", 26,
              {kCard.x - 120, 40}, {0, 130 - 3 * kRowStep})
        ->color = kMuted;
    return g;
}

GameObject* controlsGroup(GameObject* card, menu::SettingsScreen* screen) {
    GameObject* g = group(card, "GroupControls");
    // Three columns of three: the eight actions, then DEFAULTS.
    // Column centres; each 380 wide: a 150 label, then a 215 key button.
    constexpr float kColumns[] = {-405, -5, 395};
    // Runs one step past the last action so that DEFAULTS takes the next free cell. With eight
    // actions, i = 8 lands in the third column of the third row, at y = -54.
    for (int i = 0; i <= engine::KeyBindings::kActionCount; ++i) {
        const float col = kColumns[i % 3];
        // The integer division picks the row before the cast: i = 5 gives row 1, y = 38.
        const float y = 130 - static_cast<float>(i / 3) * kRowStep;
        if (i == engine::KeyBindings::kActionCount) {
            ui::button(g, "KeysDefaults", "DEFAULTS", "sprites/button_yellow", {215, kButton},
                       {col + 82, y})
                ->bind(screen, "DefaultKeys");
            break;
        }
        // Only reached for real actions; the branch above leaves the loop before the index could
        // run past the array.
        const auto a = engine::KeyBindings::kActions[static_cast<size_t>(i)];
        const std::string name = engine::KeyBindings::name(a);
        GameObject* r = ui::element(g, "Key_" + name, {380, kButton}, {col, y});
        std::string caption = name;
        // toupper is undefined for negative char values, hence the cast: "gas" becomes "Gas". The
        // object's name keeps the original spelling.
        caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
        ui::label(r, "Label", caption, 24, {150, 50}, {-115, 0}, engine::TextAlign::Left);
        engine::Button* b =
            ui::button(r, "Rebind", "", "sprites/button_blue", {215, kButton}, {82, 0});
        // The argument and the keyTexts index are the same i, so a rebind can find the text to
        // change.
        b->bind(screen, "RebindKey", i);
        screen->keyTexts[static_cast<size_t>(i)] =
            ui::label(&b->gameObject(), "Keys", "", 26, {205, 50}, {0, 0});
    }
    row(g, screen, Id::Steering, "Steering", 130 - 3 * kRowStep);
    engine::Text* p = ui::label(g, "Prompt", "", 26, {kCard.x - 80, 36}, {0, -205});
    p->color = ui::kTitleColor;
    screen->prompt = p;
    ui::label(g, "Controller",
              "Controller: stick steers, triggers drive, A handbrake,\n"
              "B back, X rocket, Y reset, RB camera",
              24, {860, 64}, {-160, -275})
        ->color = kMuted;
    return g;
}

}  // namespace

// The card is filled from top to bottom, and the screen component is returned so that the caller
// can open it.
menu::SettingsScreen* buildSettingsScreen(GameObject* canvas, std::function<void()> toggleSound) {
    GameObject* p = ui::popup(canvas, "SettingsScreen", "SETTINGS", kCard);
    auto* screen = p->addComponent<menu::SettingsScreen>();
    screen->toggleSound = std::move(toggleSound);
    GameObject* card = ui::contentOf(p);

    const char* tabNames[] = {"TabDisplay", "TabSound", "TabControls"};
    const char* tabCaptions[] = {"DISPLAY", "SOUND", "CONTROLS"};
    // kGroups must not exceed the three names and captions above. The tab centres come out at
    // -310, 0 and 310.
    for (int i = 0; i < menu::SettingsScreen::kGroups; ++i) {
        engine::Button* tab =
            ui::button(card, tabNames[i], tabCaptions[i], "sprites/button_blue", {280, kButton},
                       {(static_cast<float>(i) - 1) * 310.0f, 222});
        tab->bind(screen, "ShowGroup", i);
        screen->tabs[static_cast<size_t>(i)] = tab->gameObject().getComponent<engine::Image>();
    }
    // The order must match the tabs, since each tab passes its own index to ShowGroup.
    screen->groups[0] = displayGroup(card, screen);
    screen->groups[1] = soundGroup(card, screen);
    screen->groups[2] = controlsGroup(card, screen);

    // DONE is the card's main and back button: rightmost and the largest.
    engine::Button* done = ui::button(card, "CloseSettings", "DONE", "sprites/button_green",
                                      {270, 96}, {477, -kCard.y / 2 + 62}, screen);
    // DONE is given twice, as main and as back button, so both keys close the card.
    ui::keys(p, done, done);
    // Needs the bars that the rows stored, so it has to follow the building of the groups.
    screen->listenToBars();
    screen->ShowGroup(0);
    return screen;
}

}  // namespace scenes
