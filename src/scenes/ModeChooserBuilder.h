#pragma once
// Builders of the main menu's mode chooser and level lists, wired to its MainMenuManager: the
// mode cards with the derby and race locks, their try-outs and the unlock popup, and the three
// level lists with their level-button templates. Objects carry the names of the fields they fill
// and buttons the names of the operations they call, as in GarageBuilder.h.
#include "core/ModeLevel.h"
#include "platform/engine/Template.h"

namespace engine {
class GameObject;
}  // namespace engine

class MainMenuManager;
class ModesLocksHandler;

namespace menu {

// "modeSelection" (hidden) with the mode cards, the locks "modeLock1" (derby) and "modeLock2"
// (race), the try-outs "btnTrial1" (derby) and "btnTrial2" (race), and "PopUnlockMode" with its
// pages "PageDerby" and "PageRace".
engine::GameObject* buildModeChooser(engine::GameObject* parent, MainMenuManager& menu,
                                     ModesLocksHandler& locks);
// "LevelSelectionPanel" / "RaceLevelSelectionPanel" / "DerbyLevelSelectionPanel" (hidden), with
// the container "levelStuntsParent" / "levelRaceParent" / "levelDerbyParent"; also sets the
// list's template and count on the menu.
engine::GameObject* buildLevelList(engine::GameObject* parent, MainMenuManager& menu,
                                   ModeLevel mode, int count);
// The level-button template of a list of `count` levels: "StuntLevel<n>" (n from the button's
// place in its container) with a LevelButton, "txtLevel", "imgLock" and "imgWatchAds".
engine::Template levelButtonTemplate(ModeLevel mode, int count);

}  // namespace menu
