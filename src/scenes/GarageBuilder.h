#pragma once
// Builders of the main menu's own parts, wired to its MainMenuManager: the 3D garage stage
// (turntable, spawn point, orbit camera, light, decoration), the home panel, the garage view
// (car list "CarItem0".."CarItem17" with highlight marks, lock icons and prices; car arrows;
// stat bars; palette; buy, video-unlock, coin-video and play buttons; the two purchase panels),
// the mode chooser with the derby and race locks, their try-outs and the unlock popup, the three
// level lists and their level-button templates, the loading cover and the quit question.
//
// Objects carry the names of the fields they fill ("PlayBTN", "imageFillSpeed",
// "DerbyLevelSelectionPanel", "levelRaceParent"); a button is named after the operation it calls
// where that is unique ("NextCar", "BuyVehicle", "MoveStuntMode", "WatchAdsUnlockDerbyMode"),
// generated level buttons "StuntLevel1", "RaceLevel1", "DerbyLevel1"... with the children
// "txtLevel", "imgLock" and "imgWatchAds". Scripts reach them by path
// ("StuntLevel2/imgWatchAds", "CarItem5/imgLockCar").
//
// Layout: 1280×720 reference pixels, elements anchored at the centre of full-screen frames.
// Contract: call while building the menu scene; screens other than the home panel come out
// hidden, and the menu start sequence decides what shows.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/ModeLevel.h"
#include "platform/engine/Template.h"
#include "scenes/ModeChooserBuilder.h"

namespace engine {
class GameObject;
class Material;
class Scene;
}  // namespace engine

class MainMenuManager;
class ModesLocksHandler;
class MenuController;
class RotateCamera;

namespace menu {

struct HomeOverlay;

// One car of the garage: what the turntable shows and what ChangeColor repaints.
struct GarageCar {
    std::string name;
    int price = 0;                            // coins; car 0 is free
    engine::Template model;                   // builds the shown car at the spawn pose
    std::shared_ptr<engine::Material> paint;  // its body paint ("_Color")
};

// The built-in garage: 18 toy display cars from primitives, one bright body colour each, with
// prices rising with the car's strength.
std::vector<GarageCar> defaultGarageCars();

struct MainMenuOptions {
    std::vector<GarageCar> cars;  // empty: defaultGarageCars()
    int countLevelStunts = 12;
    int countLevelRace = 10;
    int countLevelDerby = 10;
    // The home overlay built beside the menu (its settings popup, top bar, welcome and privacy
    // panels, seven-day login and companion popup are wired in); null builds a settings popup of
    // our own.
    const HomeOverlay* home = nullptr;
    float cameraOrbitRate = 6.0f;  // RotateCamera.rotationSpeed
};

// What buildMainMenuParts made.
struct MainMenuParts {
    MainMenuManager* menu = nullptr;
    RotateCamera* camera = nullptr;
    ModesLocksHandler* locks = nullptr;
    MenuController* menuController = nullptr;
    engine::GameObject* root = nullptr;   // "MainMenu", fills the canvas
    engine::GameObject* stage = nullptr;  // "GarageStage", the 3D set
    engine::GameObject* mainMenuPanel = nullptr;
    engine::GameObject* garage = nullptr;  // "MainMenuCar"
    engine::GameObject* modeSelection = nullptr;
    engine::GameObject* levelLists[3] = {nullptr, nullptr, nullptr};  // by ModeLevel
    engine::GameObject* popUnlockMode = nullptr;
    engine::GameObject* popSetting = nullptr;  // ours, or the home overlay's
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* exitPanel = nullptr;
};

// Builds every part of the menu controller into `scene` under `canvas` (a new full-screen canvas
// when null) and returns them; the MainMenuManager is wired and wakes with the scene.
MainMenuParts buildMainMenuParts(engine::Scene& scene, engine::GameObject* canvas,
                                 const MainMenuOptions& options = {});

// --- the single builders (buildMainMenuParts calls them in this order) ----------------------
// "GarageStage": floor, turntable, "SpawnObject", "CameraTarget", the "Main Camera" with its
// RotateCamera, a sun and the decoration "heli" (hidden).
engine::GameObject* buildGarageStage(engine::Scene& scene, MainMenuManager& menu, float orbitRate);
// "MainMenuPanel": the home panel, with the title and the big "ShowGarage" play button.
engine::GameObject* buildHomePanel(engine::GameObject* parent, MainMenuManager& menu);
// "MainMenuCar": the garage view (hidden).
engine::GameObject* buildGarageView(engine::GameObject* parent, MainMenuManager& menu,
                                    const std::vector<GarageCar>& cars);
// "CarList": "CarItem0".."CarItem<n-1>", each a ChangeCar button with "arrowCurentCar",
// "imgPopCurentCar", "imgLockCar" and "txtPrice".
engine::GameObject* buildCarList(engine::GameObject* parent, MainMenuManager& menu,
                                 const std::vector<GarageCar>& cars);
// "StatBars": speed, acceleration and control rows with "imageFillSpeed",
// "imageFillAcelerate", "imageFillControl".
engine::GameObject* buildStatBars(engine::GameObject* parent, MainMenuManager& menu, glm::vec2 at);
// "popSetting" (hidden): control options and the sound toggle, for a menu without the home
// overlay's settings popup.
engine::GameObject* buildSettingsPanel(engine::GameObject* parent, MainMenuManager& menu);
// "LoadingPanel" and "ExitPanel" on their own top canvas "MenuTopCanvas".
engine::GameObject* buildMenuCovers(engine::Scene& scene, MainMenuManager& menu);

}  // namespace menu
