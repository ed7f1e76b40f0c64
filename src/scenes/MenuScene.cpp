#include "scenes/MenuScene.h"

#include "core/SoundManager.h"
#include "menu/home/UIManager.h"
#include "menu/meta/MetaPanels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/GarageBuilder.h"
#include "scenes/HomeOverlayBuilder.h"
#include "services/promotion/PopMoreGame.h"
#include "ui/WidgetKit.h"

namespace scenes {

void buildMenuScene(engine::Scene& scene) {
    // Reward coins fly to the balance here too, each with its coin sound.
    SoundManager::createIn(scene);
    // The arrow keys and Return (or a controller) play the menu without a pointer.
    scene.createObject("KeyboardNavigation")->addComponent<engine::KeyboardNavigation>();
    engine::GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretch();

    menu::HomeOverlay home = menu::buildHomeOverlayParts(scene, canvas);
    menu::MainMenuOptions options;
    options.home = &home;
    menu::MainMenuParts parts = menu::buildMainMenuParts(scene, canvas, options);
    // The companion greets the player on the home page, bottom left, clear of the Play button.
    if (parts.mainMenuPanel) menu::buildCompanion(parts.mainMenuPanel, {-470, -170});
    // The mode chooser's way into the online arena (mode 5), beside its back button.
    if (parts.modeSelection && home.overlay)
        menu::ui::button(parts.modeSelection, "DerbyModeOnline", "ONLINE ARENA",
                         "sprites/button_blue", {340, menu::ui::kButtonHeight}, {440, -300})
            ->bind(home.overlay, "ChangeMode", 5);

    // The promotion banners follow the screens: their garage set from the garage on (the mode
    // chooser and the level lists keep it), their start set back on the home page. The start
    // set stands where the garage's stats and video button are.
    if (auto* pop = canvas->getComponentInChildren<PopMoreGame>(true)) {
        auto bindTo = [pop](engine::GameObject* panel, const char* button, const char* op) {
            engine::GameObject* b = panel ? panel->findChild(button) : nullptr;
            if (auto* btn = b ? b->getComponent<engine::Button>() : nullptr) btn->bind(pop, op);
        };
        bindTo(parts.mainMenuPanel, "ShowGarage", "NextSceneMainMenu");
        bindTo(parts.garage, "BackSceneStart", "NextSceneStart");
    }

    // The overlay's bar and popups draw over the garage and the lists: make it the canvas's last
    // child.
    if (engine::GameObject* overlay = canvas->findChild("HomeOverlay")) {
        overlay->setParent(nullptr, false);
        overlay->setParent(canvas, false);
    }
}

}  // namespace scenes
