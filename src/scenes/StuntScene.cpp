#include "scenes/StuntScene.h"

#include "core/SoundManager.h"
#include "menu/HudBuilder.h"
#include "menu/TutorialHandler.h"
#include "menu/UIGamePlay.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/stunt/IngameManager.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/StuntLevelBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/DrivingControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Sky.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/FollowCamera.h"

namespace scenes {
namespace {

using engine::GameObject;
namespace ui = menu::ui;

engine::AudioSource* audioObject(engine::Scene& s, const char* name, const char* clip) {
    GameObject* g = s.createObject(name);
    auto* a = g->addComponent<engine::AudioSource>();
    a->clip = engine::AudioClip::load(clip);
    return a;
}

// A dialog with a text and an OK button that closes it.
GameObject* dialog(GameObject* canvas, IngameManager* gm, const char* name, const char* title,
                   engine::Text** text) {
    GameObject* pop = ui::popup(canvas, name, title, {760, 380});
    GameObject* card = ui::contentOf(pop);
    *text = ui::label(card, "Text", "", 34, {680, 150}, {0, 10});
    ui::button(card, "DeactivatePanel", "OK", "sprites/button_green", {260, ui::kButtonHeight},
               {0, -120}, gm, pop);
    return pop;
}

void buildPausePanel(GameObject* canvas, IngameManager* gm, GameObject* pausePanel) {
    GameObject* card = ui::contentOf(pausePanel);
    // Control schemes: three pictures, the chosen one opaque.
    ui::label(card, "ControlsTitle", "CONTROLS", 30, {600, 44}, {0, 150});
    struct Scheme {
        const char* op;
        const char* sprite;
        float x;
        engine::Image** img;
    } schemes[] = {{"SetButtonControls", "sprites/control_buttons", -190, &gm->ButtonsControlIMG},
                   {"SetSteeringControls", "sprites/control_wheel", 0, &gm->SteeringControlsIMG},
                   {"SettiltControls", "sprites/control_tilt", 190, &gm->TiltControlsIMG}};
    for (auto& s : schemes) {
        GameObject* b = ui::element(card, s.op, {150, 120}, {s.x, 60});
        auto* img = b->addComponent<engine::Image>();
        img->sprite = s.sprite;
        b->addComponent<engine::Button>()->bind(gm, s.op);
        *s.img = img;
    }
    // Sound toggle: one button, two pictures.
    GameObject* sound = ui::element(card, "ControlSound", {110, 110}, {-190, -90});
    sound->addComponent<engine::Image>()->color = {1, 1, 1, 0};
    sound->addComponent<engine::Button>()->bind(gm, "ControlSound");
    gm->ImgSoundOn =
        &ui::icon(sound, "ImgSoundOn", "sprites/sound_on", {110, 110}, {0, 0})->gameObject();
    gm->ImgSoundOff =
        &ui::icon(sound, "ImgSoundOff", "sprites/sound_off", {110, 110}, {0, 0})->gameObject();
    ui::button(card, "camAngleChange", "CAMERA", "sprites/button_blue", {220, ui::kButtonHeight},
               {20, -90}, gm);
    ui::button(card, "RestartLevel", "RESTART", "sprites/button_yellow", {220, ui::kButtonHeight},
               {-250, -210}, gm);
    ui::button(card, "LoadScene", "MENU", "sprites/button_red", {220, ui::kButtonHeight},
               {-10, -210}, gm, std::string("MainMenu"));
    ui::button(card, "ResumeButton", "RESUME", "sprites/button_green", {260, ui::kButtonHeight},
               {250, -210}, gm, pausePanel);
    (void)canvas;
}

// Every button of the overlay clicks; those that close something or go back play the back
// sound instead.
void bindButtonSounds(GameObject* canvas, IngameManager* gm) {
    auto closes = [](const std::string& n) {
        return n == "ResumeButton" || n == "DeactivatePanel" ||
               n.find("Close") != std::string::npos || n.find("close") != std::string::npos ||
               n.find("Later") != std::string::npos || n.find("No") == 0;
    };
    std::vector<engine::Button*> buttons;
    canvas->visit([&](GameObject& g) {
        if (auto* b = g.getComponent<engine::Button>()) buttons.push_back(b);
        return true;
    });
    for (engine::Button* b : buttons)
        b->bind(gm, closes(b->gameObject().name()) ? "playButtonBackSound" : "playButtonSound");
}

}  // namespace

void buildStuntScene(engine::Scene& scene) {
    // --- controller --------------------------------------------------------------------------
    GameObject* managerObj = scene.createObject("IngameManager");
    auto* gm = managerObj->addComponent<IngameManager>();

    // --- camera, sun, sky --------------------------------------------------------------------
    GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    gm->mainCamera = cam->addComponent<engine::Camera>();
    gm->cameraScript = cam->addComponent<engine::FollowCamera>();
    gm->cameraObject = cam;
    cam->addComponent<engine::AudioListener>();
    GameObject* sun = scene.createObject("Sun");
    sun->transform().setEulerAngles({-50, 35, 0});
    sun->addComponent<engine::Light>();
    for (int i = 0; i < engine::Sky::kCount; ++i) gm->Skyboxes.push_back(engine::Sky::material(i));

    // --- level records and cars ----------------------------------------------------------------
    gm->LevlesScript = StuntLevelBuilder::buildShipped(scene);
    gm->PlayerVehicles = CarBuilder::carTemplates();

    // --- sound ---------------------------------------------------------------------------------
    gm->BackGroundMusic = audioObject(scene, "BackGroundMusic", "music_game");
    gm->BackGroundMusic->loop = true;
    gm->ButtonClickSound = audioObject(scene, "ButtonClickSound", "click");
    gm->ButtonBackSound = audioObject(scene, "ButtonBackSound", "back");
    gm->SoundBG1 = engine::AudioClip::load("music_game");
    gm->SoundBG2 = engine::AudioClip::load("music_menu");
    // Coin pickups and the reward's flying coins call the scene's own coin-sound player.
    SoundManager::createIn(scene);
    // Panels answer the arrow keys and Return; while driving the arrows steer.
    scene.createObject("KeyboardNavigation")->addComponent<engine::KeyboardNavigation>();

    // --- the overlay ---------------------------------------------------------------------------
    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretch();

    menu::InGameHud hud = menu::buildInGameHud(canvas);

    // Timer top-centre, pause top-right.
    GameObject* timeBox = ui::element(canvas, "TimeBox", {300, 72}, {0, 0});
    timeBox->getComponent<engine::RectTransform>()->anchor({0.5f, 1}, {0.5f, 1});
    timeBox->getComponent<engine::RectTransform>()->at({0, -50});
    auto* timeBack = timeBox->addComponent<engine::Image>();
    timeBack->color = {0, 0, 0, 0.45f};
    timeBack->cornerRadius = 20;
    gm->TimeShow = ui::label(timeBox, "TimeShow", "", 40, {300, 72}, {0, 0});

    GameObject* pausePanel = ui::popup(canvas, "PausePanel", "PAUSED", {820, 560});
    gm->pausePanel = pausePanel;
    buildPausePanel(canvas, gm, pausePanel);
    engine::Button* pause =
        ui::button(canvas, "PauseButton", "", "sprites/pause", {100, 100}, {0, 0}, gm, pausePanel);
    pause->gameObject().getComponent<engine::RectTransform>()->anchor({1, 1}, {1, 1});
    pause->gameObject().getComponent<engine::RectTransform>()->at({-70, -60});

    engine::Button* reset = ui::button(canvas, "ResetCar", "RESET", "sprites/button_blue",
                                       {170, ui::kButtonHeight}, {0, 0}, gm);
    reset->gameObject().getComponent<engine::RectTransform>()->anchor({1, 1}, {1, 1});
    reset->gameObject().getComponent<engine::RectTransform>()->at({-230, -60});

    engine::Button* skip = ui::button(canvas, "SkipButton", "SKIP", "sprites/button_yellow",
                                      {220, ui::kButtonHeight}, {0, 0}, gm);
    skip->gameObject().getComponent<engine::RectTransform>()->anchor({0.5f, 0}, {0.5f, 0});
    skip->gameObject().getComponent<engine::RectTransform>()->at({0, 90});
    // The button calls the controller's intro end.
    skip->clearHandlers();
    skip->bind(gm, "SkipBtn");
    gm->SkipButton = &skip->gameObject();

    // On-screen driving controls, hidden while a panel is up.
    if (engine::DrivingControls* controls = engine::buildDrivingControls(canvas))
        gm->OptionalItems.push_back(&controls->gameObject());
    gm->OptionalItems.push_back(&pause->gameObject());
    gm->OptionalItems.push_back(&reset->gameObject());

    results::ResultPanels panels = results::buildResultPanels(canvas, gm, &hud);
    gm->useResultPanels(panels);

    // The new-mode and old-car notices open over the level-complete panel: built after it, they
    // draw above it and take the presses there.
    gm->modeDialogue = dialog(canvas, gm, "modeDialogue", "NEW MODE", &gm->textUnlockMode);
    gm->oldCarShowDialogue = dialog(canvas, gm, "oldCarShowDialogue", "OLD CAR", &gm->oldcarText);
    // So do the overlay's rating and new-car popups (opened by Next on that panel).
    if (hud.popups) {
        hud.popups->setParent(nullptr, false);
        hud.popups->setParent(canvas, false);
    }

    TutorialHandler* tutorial = menu::buildTutorial(
        canvas,
        {"Drive with the arrow buttons: gas and brake on the right, steering on the left.",
         "Pick up coins: each one is a checkpoint and worth 50 at the finish.",
         "Fell off? You come back at the last coin, for one life."},
        {{520, -250}, {0, 120}, {-520, 300}});
    gm->tutoObjects = &tutorial->gameObject();
    gm->tutoObjects->setActive(false);

    bindButtonSounds(canvas, gm);

    // Loading cover on top of everything.
    GameObject* loading = ui::frame(canvas, "loadingScreen");
    loading->addComponent<engine::Image>()->color = {0.08f, 0.09f, 0.14f, 1};
    ui::label(loading, "LoadingText", "LOADING...", 56, {700, 100}, {0, 0});
    gm->loadingScreen = loading;
}

}  // namespace scenes
