/*
 * Builds the pieces shared by the play scenes in stages and records them in built_, which the
 * scene later hands to its controller. overlay() has to run before pause(), drivingControls(),
 * results() and finish(), because they hang their objects under the canvas it creates. Buttons
 * reach the controller by operation name, so no controller class is needed here. finish() comes
 * last, since it walks the canvas for buttons and a button added later would get no sound.
 */
#include "scenes/PlaySceneBuilder.h"

#include "core/SoundManager.h"
#include "menu/settings/SettingsScreen.h"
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
#include "platform/vehicle/CarEffects.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/SettingsBuilder.h"

namespace scenes {
namespace {

using engine::GameObject;
namespace ui = menu::ui;

// Both anchors get the same point, so `at` is an offset from that point of the parent. The pause
// button's {1, 1} and {-70, -60} put it 70 left of and 60 below the top right corner. The object
// must already have a RectTransform.
void place(GameObject* g, glm::vec2 anchor, glm::vec2 at) {
    auto* rt = g->getComponent<engine::RectTransform>();
    rt->anchor(anchor, anchor);
    rt->at(at);
}

// A button that closes something or goes back plays the back sound; every other one clicks.
bool closes(const std::string& n) {
    // The match is case-sensitive, hence both spellings of "close". "No" counts only at the start
    // of a name: "NoThanks" closes, while "UnlockNow" clicks.
    return n == "ResumeButton" || n == "DeactivatePanel" || n.find("Close") != std::string::npos ||
           n.find("close") != std::string::npos || n.find("Later") != std::string::npos ||
           n.find("No") == 0;
}

}  // namespace

// Creates no objects yet. The scene is held by reference and the controller as a plain pointer, so
// both must outlive the builder.
PlaySceneBuilder::PlaySceneBuilder(engine::Scene& scene, engine::Component* controller,
                                   PlaySceneOptions options)
    : scene_(scene), controller_(controller), options_(std::move(options)) {}

void PlaySceneBuilder::world() {
    GameObject* cam = scene_.createObject("Main Camera");
    cam->setTag("MainCamera");
    built_.camera = cam->addComponent<engine::Camera>();
    // Zero or less leaves the camera's own value, and the two follow settings below work the same
    // way.
    if (options_.farClip > 0) built_.camera->farClipPlane = options_.farClip;
    built_.followCamera = cam->addComponent<engine::FollowCamera>();
    if (options_.followDistance > 0) built_.followCamera->setDistance(options_.followDistance);
    if (options_.followHeight > 0) built_.followCamera->setHeight(options_.followHeight);
    built_.cameraObject = cam;
    cam->addComponent<engine::AudioListener>();

    GameObject* sun = scene_.createObject("Sun");
    sun->transform().setEulerAngles(options_.sunAngles);
    sun->addComponent<engine::Light>();
    // The list keeps the sky numbering: skies[i] is Sky::material(i).
    for (int i = 0; i < engine::Sky::kCount; ++i) built_.skies.push_back(engine::Sky::material(i));
}

// Sets only the clip; looping and starting the sound are left to the caller.
engine::AudioSource* PlaySceneBuilder::audioObject(const char* name, const char* clip) {
    GameObject* g = scene_.createObject(name);
    auto* a = g->addComponent<engine::AudioSource>();
    a->clip = engine::AudioClip::load(clip);
    return a;
}

void PlaySceneBuilder::sound() {
    built_.BackGroundMusic = audioObject("BackGroundMusic", "music_game");
    built_.BackGroundMusic->loop = options_.loopMusic;
    built_.ButtonClickSound = audioObject("ButtonClickSound", "click");
    built_.ButtonBackSound = audioObject("ButtonBackSound", "back");
    if (options_.countdownTones) {
        built_.countdownBeep = audioObject("CountdownBeep", "beep");
        built_.startTone = audioObject("StartTone", "start");
    }
    // SoundBG1 is the same clip the music source starts with; SoundBG2 is the alternative track.
    built_.SoundBG1 = engine::AudioClip::load("music_game");
    built_.SoundBG2 = engine::AudioClip::load("music_menu");
    // Coin pickups and the reward's flying coins call the scene's own coin-sound player.
    built_.coinSound = SoundManager::createIn(scene_);
    // Every car's tyre marks, dust, sparks, engine and skid sound, whenever the car came.
    scene_.createObject("CarEffects")->addComponent<engine::CarEffects>();
    // Panels answer the arrow keys and Return; while driving the arrows steer.
    built_.navigation =
        scene_.createObject("KeyboardNavigation")->addComponent<engine::KeyboardNavigation>();
}

GameObject* PlaySceneBuilder::overlay() {
    // The later stages read built_.canvas, so it is stored before this stage returns.
    GameObject* canvas = scene_.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretch();
    built_.canvas = canvas;
    built_.hud = menu::buildInGameHud(canvas);

    GameObject* timeBox = ui::element(canvas, "TimeBox", {300, 72}, {0, 0});
    // Anchored to the middle of the top edge and 50 below it, so the box stays there at any screen
    // width.
    place(timeBox, {0.5f, 1}, {0, -50});
    auto* timeBack = timeBox->addComponent<engine::Image>();
    timeBack->color = {0, 0, 0, 0.45f};
    timeBack->cornerRadius = 20;
    built_.timeBox = timeBox;
    built_.TimeShow = ui::label(timeBox, "TimeShow", "", 40, {300, 72}, {0, 0});
    return canvas;
}

void PlaySceneBuilder::pause() {
    built_.pausePanel = ui::popup(built_.canvas, "PausePanel", "PAUSED", {820, 560});
    buildPausePanel();
    // The button carries the pause panel as its argument, so the panel has to be built first.
    engine::Button* pause = ui::button(built_.canvas, "PauseButton", "", "sprites/pause",
                                       {100, 100}, {0, 0}, controller_, built_.pausePanel);
    built_.pauseButton = &pause->gameObject();
    place(built_.pauseButton, {1, 1}, {-70, -60});
    // The settings open over the pause panel; the sound row flips the sound as the panel does.
    engine::Component* controller = controller_;
    // The callback copies the controller pointer instead of capturing `this`, because the builder
    // may be a local that is gone by the time the player opens the settings.
    auto* settings = buildSettingsScreen(built_.canvas, [controller] {
        if (controller) controller->callOperation("ControlSound", {});
    });
    // The SETTINGS button was made without a target, as the settings screen did not exist then. It
    // is looked up by its path in the panel and bound now; if it isn't found, nothing is bound.
    if (engine::Button* open = ui::buttonAt(built_.pausePanel, "Content/OpenSettings"))
        open->bind(settings, "OpenSettings");
}

// Needs built_.pausePanel. The card is laid out in rows by height: control schemes at 60, sound,
// camera and settings at -90, and restart, menu and resume at -210.
void PlaySceneBuilder::buildPausePanel() {
    GameObject* card = ui::contentOf(built_.pausePanel);
    // Control schemes: three pictures, the chosen one opaque.
    ui::label(card, "ControlsTitle", "CONTROLS", 30, {600, 44}, {0, 150});
    struct Scheme {
        const char* op;
        const char* sprite;
        float x;
        engine::Image** img;
    } schemes[] = {
        {"SetButtonControls", "sprites/control_buttons", -190, &built_.ButtonsControlIMG},
        {"SetSteeringControls", "sprites/control_wheel", 0, &built_.SteeringControlsIMG},
        {"SettiltControls", "sprites/control_tilt", 190, &built_.TiltControlsIMG}};
    // `op` serves as both the object's name and the controller operation, and `img` points at the
    // field of built_ that receives the picture. The first pass thus fills ButtonsControlIMG and
    // binds "SetButtonControls".
    for (auto& s : schemes) {
        GameObject* b = ui::element(card, s.op, {150, 120}, {s.x, 60});
        auto* img = b->addComponent<engine::Image>();
        img->sprite = s.sprite;
        b->addComponent<engine::Button>()->bind(controller_, s.op);
        *s.img = img;
    }
    // Sound toggle: one button, two pictures.
    GameObject* sound = ui::element(card, "ControlSound", {110, 110}, {-190, -90});
    // Alpha 0 keeps the button's own image unseen, so only the on and off pictures below show.
    sound->addComponent<engine::Image>()->color = {1, 1, 1, 0};
    sound->addComponent<engine::Button>()->bind(controller_, "ControlSound");
    // Both pictures lie on the same spot. Their objects are kept, not their images, so that each
    // can be switched on or off whole.
    built_.ImgSoundOn =
        &ui::icon(sound, "ImgSoundOn", "sprites/sound_on", {110, 110}, {0, 0})->gameObject();
    built_.ImgSoundOff =
        &ui::icon(sound, "ImgSoundOff", "sprites/sound_off", {110, 110}, {0, 0})->gameObject();
    ui::button(card, "camAngleChange", "CAMERA", "sprites/button_blue", {220, ui::kButtonHeight},
               {20, -90}, controller_);
    // No controller here: pause() binds this button to the settings screen.
    ui::button(card, "OpenSettings", "SETTINGS", "sprites/button_blue", {220, ui::kButtonHeight},
               {270, -90});
    ui::button(card, "RestartLevel", "RESTART", "sprites/button_yellow", {220, ui::kButtonHeight},
               {-250, -210}, controller_);
    // The name of the scene to load travels with the button as its argument.
    ui::button(card, "LoadScene", "MENU", "sprites/button_red", {220, ui::kButtonHeight},
               {-10, -210}, controller_, std::string("MainMenu"));
    engine::Button* resume =
        ui::button(card, "ResumeButton", "RESUME", "sprites/button_green", {260, ui::kButtonHeight},
                   {250, -210}, controller_, built_.pausePanel);
    ui::keys(built_.pausePanel, resume, resume);
}

GameObject* PlaySceneBuilder::drivingControls() {
    // Without on-screen controls the field stays null and null is returned, so a caller must test
    // the result before using it.
    if (engine::DrivingControls* controls = engine::buildDrivingControls(built_.canvas))
        built_.drivingControls = &controls->gameObject();
    return built_.drivingControls;
}

void PlaySceneBuilder::results() {
    // The result panels receive the address of the HUD that overlay() filled in, another reason
    // for that stage to come first.
    built_.results =
        results::buildResultPanels(built_.canvas, controller_, &built_.hud, options_.results);
}

void PlaySceneBuilder::finish() {
    // Added after the canvas's other children so that it draws over them; its opaque colour hides
    // the scene behind it.
    GameObject* loading = ui::frame(built_.canvas, "loadingScreen");
    loading->addComponent<engine::Image>()->color = {0.08f, 0.09f, 0.14f, 1};
    ui::label(loading, "LoadingText", "LOADING...", 56, {700, 100}, {0, 0});
    built_.loadingScreen = loading;
    bindButtonSounds();
}

// Gathers the buttons first and binds them afterwards, so the walk over the canvas is finished
// before any button changes. The sound comes on top of the operation a button already has:
// "ResumeButton" resumes and plays the back sound, "PauseButton" pauses and clicks.
void PlaySceneBuilder::bindButtonSounds() {
    std::vector<engine::Button*> buttons;
    built_.canvas->visit([&](GameObject& g) {
        if (auto* b = g.getComponent<engine::Button>()) buttons.push_back(b);
        return true;
    });
    for (engine::Button* b : buttons)
        b->bind(controller_,
                closes(b->gameObject().name()) ? "playButtonBackSound" : "playButtonSound");
}

}  // namespace scenes
