#include "scenes/RaceScene.h"

#include "core/SoundManager.h"
#include "menu/hud/InGameHud.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/race/AiData.h"
#include "modes/race/OpponentFollow.h"
#include "modes/race/RaceLevelBuilder.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/DrivingControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Sky.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/FollowCamera.h"
#include "ui/WidgetKit.h"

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

glm::vec4 rgb(unsigned hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1};
}

// The opponents: quick cars of the catalogue, each in a paint of its own.
std::vector<engine::Template> opponentTemplates() {
    struct Pick {
        int car;
        unsigned paint, accent;
    } picks[] = {{5, 0x1e88e5, 0xffffff},
                 {8, 0xff6f00, 0x212121},
                 {4, 0x8e24aa, 0xffd600},
                 {7, 0x00a86b, 0x111111},
                 {6, 0xd81b60, 0xf5f5f5}};
    std::vector<engine::Template> out;
    for (const Pick& p : picks) {
        auto paint = engine::Material::create("Reflective/Bumped Specular", rgb(p.paint));
        auto accent = engine::Material::create("Reflective/Bumped Specular", rgb(p.accent));
        out.push_back(
            CarBuilder::opponentTemplate(p.car, paint, accent, [paint, accent](GameObject& car) {
                car.addComponent<engine::AIDriver>();
                car.addComponent<AiData>()->carMaterials = {paint, accent};
            }));
    }
    return out;
}

void buildPausePanel(RaceModeIGM* gm, GameObject* pausePanel) {
    GameObject* card = ui::contentOf(pausePanel);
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
}

// Four lamps in a dark bar at the top of the screen; they start unlit.
void buildLights(GameObject* canvas, RaceModeIGM* gm) {
    GameObject* panel = ui::element(canvas, "LightsPanel", {520, 150}, {0, 0});
    panel->getComponent<engine::RectTransform>()->anchor({0.5f, 1}, {0.5f, 1});
    panel->getComponent<engine::RectTransform>()->at({0, -250});
    auto* back = panel->addComponent<engine::Image>();
    back->color = {0.06f, 0.07f, 0.09f, 0.85f};
    back->cornerRadius = 30;
    back->raycastTarget = false;
    panel->addComponent<engine::Animator>()->setBool("SlideDown", true);
    for (int i = 0; i < 4; ++i) {
        engine::Image* lamp = ui::icon(panel, "Light" + std::to_string(i), "sprites/light_off",
                                       {110, 110}, {-186.0f + 124.0f * i, 0});
        lamp->raycastTarget = false;
        gm->Lights.push_back(lamp);
    }
    panel->setActive(false);
    gm->LightsPanel = panel;
}

// Every button of the overlay clicks; those that close something or go back play the back
// sound instead.
void bindButtonSounds(GameObject* canvas, RaceModeIGM* gm) {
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

void buildRaceScene(engine::Scene& scene, bool trial) {
    GameObject* managerObj = scene.createObject("RaceModeIGM");
    auto* gm = managerObj->addComponent<RaceModeIGM>();
    gm->Trial = trial;
    // The race clock runs from the start: there is no intro to skip.
    gm->useTimer = true;

    GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    gm->mainCamera = cam->addComponent<engine::Camera>();
    gm->mainCamera->farClipPlane = 500.0f;
    gm->cameraScript = cam->addComponent<engine::FollowCamera>();
    gm->cameraObject = cam;
    cam->addComponent<engine::AudioListener>();
    GameObject* sun = scene.createObject("Sun");
    sun->transform().setEulerAngles({-50, 35, 0});
    sun->addComponent<engine::Light>();
    for (int i = 0; i < engine::Sky::kCount; ++i) gm->Skyboxes.push_back(engine::Sky::material(i));

    gm->LevlesScript = RaceLevelBuilder::buildShipped(scene);
    gm->PlayerVehicles = CarBuilder::carTemplates();
    gm->OpponentPlayers = opponentTemplates();

    // The ghost volume rides with the first opponent the scene search finds.
    GameObject* ghost = scene.createObject("OpponentFollow");
    ghost->addComponent<engine::BoxCollider>(glm::vec3(2.4f, 1.8f, 4.8f))->setTrigger(true);
    ghost->addComponent<OpponentFollow>();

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

    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretch();
    menu::InGameHud hud = menu::buildInGameHud(canvas);

    GameObject* timeBox = ui::element(canvas, "TimeBox", {300, 72}, {0, 0});
    timeBox->getComponent<engine::RectTransform>()->anchor({0.5f, 1}, {0.5f, 1});
    timeBox->getComponent<engine::RectTransform>()->at({0, -50});
    auto* timeBack = timeBox->addComponent<engine::Image>();
    timeBack->color = {0, 0, 0, 0.45f};
    timeBack->cornerRadius = 20;
    gm->TimeShow = ui::label(timeBox, "TimeShow", "", 40, {300, 72}, {0, 0});

    // The race order, under the timer.
    GameObject* posBox = ui::element(canvas, "PositionBox", {240, 64}, {0, 0});
    posBox->getComponent<engine::RectTransform>()->anchor({0.5f, 1}, {0.5f, 1});
    posBox->getComponent<engine::RectTransform>()->at({0, -122});
    auto* posBack = posBox->addComponent<engine::Image>();
    posBack->color = {0.1f, 0.12f, 0.2f, 0.6f};
    posBack->cornerRadius = 18;
    gm->PositionShow = ui::label(posBox, "PositionShow", "", 36, {240, 64}, {0, 0});

    buildLights(canvas, gm);

    GameObject* pausePanel = ui::popup(canvas, "PausePanel", "PAUSED", {820, 560});
    gm->pausePanel = pausePanel;
    buildPausePanel(gm, pausePanel);
    engine::Button* pause =
        ui::button(canvas, "PauseButton", "", "sprites/pause", {100, 100}, {0, 0}, gm, pausePanel);
    pause->gameObject().getComponent<engine::RectTransform>()->anchor({1, 1}, {1, 1});
    pause->gameObject().getComponent<engine::RectTransform>()->at({-70, -60});
    engine::Button* reset = ui::button(canvas, "ResetCar", "RESET", "sprites/button_blue",
                                       {170, ui::kButtonHeight}, {0, 0}, gm);
    reset->gameObject().getComponent<engine::RectTransform>()->anchor({1, 1}, {1, 1});
    reset->gameObject().getComponent<engine::RectTransform>()->at({-230, -60});

    if (engine::DrivingControls* controls = engine::buildDrivingControls(canvas)) {
        gm->controlButtons = &controls->gameObject();
        gm->OptionalItems.push_back(gm->controlButtons);
    }
    gm->OptionalItems.push_back(&pause->gameObject());
    gm->OptionalItems.push_back(&reset->gameObject());

    results::ResultPanelOptions options;
    options.extraTimeForVideo = false;
    results::ResultPanels panels = results::buildResultPanels(canvas, gm, &hud, options);
    gm->useResultPanels(panels);

    GameObject* loading = ui::frame(canvas, "loadingScreen");
    loading->addComponent<engine::Image>()->color = {0.08f, 0.09f, 0.14f, 1};
    ui::label(loading, "LoadingText", "LOADING...", 56, {700, 100}, {0, 0});
    gm->loadingScreen = loading;
    bindButtonSounds(canvas, gm);
}

}  // namespace scenes
