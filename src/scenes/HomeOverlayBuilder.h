#pragma once
// Builds the main menu's home overlay on a canvas, wired to its UIManager: the top bar
// ("upperPanel": coin balance, big-bonus button, daily-missions button with its badge, seven-day
// login, sky shop, companion and settings buttons), the flying-coin pool and its start points,
// the pointing hand, and the popups (sky shop, settings, rating, car-unlock notice, daily
// missions, seven-day login, companion upgrade, welcome panel and privacy dialog).
//
// Objects carry the names of the fields they stand for ("TotalCoins", "btnBigBonus",
// "noticeDailyMission", "popSkybox/Content/Sky3/btnAds3"); a button is named after the operation
// it calls ("ShowPopSkybox", "HintPopNotiUnlockCar", "yesClicked"), the stars "Rate_Star1" to
// "Rate_Star5". Everything a coin flight reads is anchored at the centre of a full-screen frame,
// so transform positions compare (the meta panels follow the same rule).
//
// The settings popup's buttons call the garage's MainMenuManager by name when pressed
// (SetButtonControls, SetSteeringControls, SettiltControls, ControlSound); its option images
// carry the MainMenuManager field names (ButtonsControlIMG, SteeringControlsIMG,
// TiltControlsIMG, ImgSoundOn, ImgSoundOff) for that controller to take. The privacy dialog
// ("privacyPolicy") and the welcome panel ("thanksGiving") come out hidden: the menu start shows
// them.
//
// Contract: call while building the menu scene; popups come out hidden.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

class UIManager;
namespace menu {
class SettingsScreen;
}
class PopSkybox;
class PrivacyPolicy;

namespace menu {

// What buildHomeOverlayParts made, for the menu scene's other builders.
struct HomeOverlay {
    UIManager* overlay = nullptr;
    PopSkybox* skyShop = nullptr;
    PrivacyPolicy* privacy = nullptr;
    engine::GameObject* root = nullptr;        // "HomeOverlay", fills the canvas
    engine::GameObject* upperPanel = nullptr;  // the top bar
    engine::GameObject* popSkybox = nullptr;
    engine::GameObject* popSetting = nullptr;
    engine::GameObject* popRate = nullptr;
    engine::GameObject* popNotiUnlockCar = nullptr;
    engine::GameObject* popGirl = nullptr;
    engine::GameObject* popDailyMission = nullptr;
    engine::GameObject* uiLogin7Day = nullptr;
    engine::GameObject* button7Day = nullptr;
    engine::GameObject* privacyPolicy = nullptr;  // show it to open the dialog
    engine::GameObject* thanksGiving = nullptr;
    engine::GameObject* handUnlockCar = nullptr;  // move it onto the garage's unlock button
    engine::Image* ButtonsControlIMG = nullptr;
    engine::Image* SteeringControlsIMG = nullptr;
    engine::Image* TiltControlsIMG = nullptr;
    engine::GameObject* ImgSoundOn = nullptr;
    engine::GameObject* ImgSoundOff = nullptr;
    SettingsScreen* settings = nullptr;  // "SettingsScreen"
};

// Builds the whole overlay under `canvas` (a new full-screen "Canvas" in `scene` when null).
HomeOverlay buildHomeOverlayParts(engine::Scene& scene, engine::GameObject* canvas);

// The same, returning the wired overlay.
UIManager* buildHomeOverlay(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace menu
