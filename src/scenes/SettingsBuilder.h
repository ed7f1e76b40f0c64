#pragma once
// Builds the settings screen ("SettingsScreen", a hidden modal card) under a canvas: the tabs
// "TabDisplay", "TabSound", "TabControls" over the groups "GroupDisplay", "GroupSound",
// "GroupControls", and "CloseSettings" (its main and back button). Each setting is a row named
// after its stored key without "Setting" ("RowQuality", "RowMusicVolume"...) with the buttons
// "Less" and "More" and the text "Value" (sliders also a "Bar" with its "Fill"); the sound
// on/off row is "RowSound" (its button "Toggle"), each key row "Key_<action>" ("Key_gas"), with
// "KeysDefaults" under them.
//
// The screen that opens it binds a button to SettingsScreen's OpenSettings.
//
// Contract: call while building the scene, after the panels the screen is to cover.
#include <functional>

namespace engine {
class GameObject;
}

namespace menu {
class SettingsScreen;
}

namespace scenes {

// `toggleSound` flips the stored sound on/off as the screen underneath does it.
menu::SettingsScreen* buildSettingsScreen(engine::GameObject* canvas,
                                          std::function<void()> toggleSound);

}  // namespace scenes
