#pragma once
// The settings screen: a modal card over the home screen or the pause panel with three groups,
// Display (fullscreen, quality, frame-rate cap, frame-time overlay), Sound (sound on/off, music
// and effects volumes) and Controls (a key for each driving action, steering sensitivity, the
// controller's buttons). Every change is stored and in force at once (GameSettings).
//
// A row steps its setting with its "Less" and "More" buttons (a slider's bar also takes a press
// or a drag of the pointer). A key is rebound by pressing the action's key button and then the
// new key; Escape (or Back) while it waits leaves the key as it was.
//
// The builder (scenes/SettingsBuilder) makes the card and hands its parts over here.
#include <array>
#include <functional>

#include "menu/settings/GameSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace menu {

class SettingsScreen : public engine::Component, public engine::PointerHandler {
    RAVELOCK_COMPONENT(SettingsScreen)
  public:
    static constexpr int kGroups = 3;  // Display, Sound, Controls

    // --- parts, set by the builder ----------------------------------------------------------
    std::array<engine::Ref<engine::GameObject>, kGroups> groups;
    std::array<engine::Ref<engine::Image>, kGroups> tabs;  // the tab buttons' backgrounds
    std::array<engine::Ref<engine::Text>, GameSettings::kCount> values;
    std::array<engine::Ref<engine::GameObject>, GameSettings::kCount> bars;  // sliders' bars
    std::array<engine::Ref<engine::Image>, GameSettings::kCount> fills;
    std::array<engine::Ref<engine::Text>, engine::KeyBindings::kActionCount> keyTexts;
    engine::Ref<engine::Text> soundValue;
    engine::Ref<engine::Text> windowSize;
    engine::Ref<engine::Text> prompt;  // what a rebind waits for
    // Flips the stored sound on/off the way the screen under this one does.
    std::function<void()> toggleSound;

    SettingsScreen();
    void update() override;
    void onDisable() override;
    // Registers the sliders' bars for the pointer (call after the bars are set).
    void listenToBars();

    // --- operations (the buttons) --------------------------------------------------------------
    void OpenSettings();
    // Back: while a key is awaited it stops waiting, else the screen closes.
    void CloseSettings();
    void ShowGroup(int group);
    void SettingLess(int id);
    void SettingMore(int id);
    void RebindKey(int action);
    void DefaultKeys();
    void ControlSoundSetting();

    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;

    // One press of Less or More: toggles flip, choices and sliders step (sliders by 10).
    static int stepped(GameSettings::Id id, int value, int direction);

  private:
    void step(int id, int direction);
    void slide(const engine::PointerEvent& e);
    void refresh();
    int group_ = 0;
    int waiting_ = -1;  // the action whose key is awaited
    std::string notice_;
};

}  // namespace menu
