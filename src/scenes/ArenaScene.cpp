/*
 * Builds the online arena match and wires it to one controller, which is created first so that
 * later steps can store objects, sounds, templates and labels in its fields. The arena comes from
 * a level file, while cars and ranking cards are handed over as templates. The overlay is built
 * from the back forwards: HUD, name tags, warning wash, counters and board, then result panels,
 * popup and loading screens. Several of these start hidden.
 */
#include "scenes/ArenaScene.h"

#include "menu/HudBuilder.h"
#include "menu/ProfileCar.h"
#include "modes/arena/DerbyModeOnlineManager.h"
#include "modes/arena/OnlineArenaBuilder.h"
#include "modes/arena/OnlineArenaFile.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Sky.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/FollowCamera.h"

namespace scenes {
namespace {

using engine::GameObject;
namespace ui = menu::ui;

// The card template and the board's layout both use this size, so changing it moves the two
// together.
constexpr glm::vec2 kCardSize{330, 62};

engine::AudioSource* audioObject(engine::Scene& s, const char* name, const char* clip) {
    GameObject* g = s.createObject(name);
    auto* a = g->addComponent<engine::AudioSource>();
    a->clip = engine::AudioClip::load(clip);
    return a;
}

// One card of the board: flag, name, and the red mark shown once the car is wrecked.
engine::Template profileCardTemplate() {
    // The template only holds the recipe. The card's parts are made when the function runs on a
    // root, and the ProfileCar component keeps pointers to that root's own children.
    return engine::Template("ProfileCar", [](GameObject& root) {
        auto* rt = root.addComponent<engine::RectTransform>();
        // The card hangs from the top centre of its parent, with its pivot on its own top edge, so
        // an offset measures down from there.
        rt->anchor({0.5f, 1}, {0.5f, 1}).size(kCardSize);
        rt->pivot = {0.5f, 1};
        auto* back = root.addComponent<engine::Image>();
        back->color = {0.1f, 0.12f, 0.2f, 0.82f};
        back->cornerRadius = 14;
        auto* card = root.addComponent<ProfileCar>();
        card->imageFlag = ui::icon(&root, "imageFlag", "Flags/us_64", {60, 40}, {-122, 0});
        card->textName =
            ui::label(&root, "textName", "", 28, {230, 50}, {50, 0}, engine::TextAlign::Left);
        // Made after the flag and the name and as large as the card, so the translucent red covers
        // both.
        GameObject* mark = ui::element(&root, "imageDestroy", kCardSize, {0, 0});
        auto* dim = mark->addComponent<engine::Image>();
        dim->color = {0.55f, 0.05f, 0.05f, 0.7f};
        dim->cornerRadius = 14;
        engine::Text* x = ui::label(mark, "textDestroy", "X", 40, {60, 60}, {135, 0});
        x->color = {1, 0.85f, 0.2f, 1};
        // A car starts unwrecked, so the mark is hidden until something activates it through
        // imageDestroy.
        mark->setActive(false);
        card->imageDestroy = mark;
    });
}

// Opponents drive the catalogue's cars under a computer driver.
std::vector<engine::Template> opponentTemplates() {
    std::vector<engine::Template> out;
    for (int car : {3, 6, 9, 12, 15}) {
        const CarModel* model = CarCatalog::shipped().car(car);
        // A place the catalogue can't fill is skipped, so the list may hold fewer templates than
        // there are numbers above.
        if (!model) continue;
        CarModel copy = *model;
        // The template outlives this loop, so the function captures the model and its number by
        // value. A reference to the local copy would dangle.
        out.emplace_back(copy.name, [copy, car](GameObject& root) {
            CarBuilder::build(root, copy, car);
            root.addComponent<engine::AIDriver>();
        });
    }
    return out;
}

}  // namespace

void buildOnlineArenaScene(engine::Scene& scene) {
    GameObject* managerObj = scene.createObject("DerbyModeOnlineManager");
    auto* gm = managerObj->addComponent<DerbyModeOnlineManager>();

    // --- camera, sun, sky --------------------------------------------------------------------
    GameObject* cam = scene.createObject("Main Camera");
    // The tag matters as well as the name: other code can look the camera up by it.
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>()->farClipPlane = 600.0f;
    gm->cameraScript = cam->addComponent<engine::FollowCamera>();
    gm->cameraObject = cam;
    // The opening view stands about 98 units from the centre (40 up, 90 back), well inside the far
    // plane of 600.
    cam->transform().setPosition({0, 40, 90});
    cam->transform().lookAt({0, 0, 0});
    cam->addComponent<engine::AudioListener>();
    GameObject* sun = scene.createObject("Sun");
    sun->transform().setEulerAngles({-55, 30, 0});
    sun->addComponent<engine::Light>();
    // Pushed in index order, so place i in the list is sky material i.
    for (int i = 0; i < engine::Sky::kCount; ++i) gm->Skyboxes.push_back(engine::Sky::material(i));

    // --- the arena and the cars ----------------------------------------------------------------
    OnlineArenaLoad load = OnlineArenaFile::load();
    // A level that fails to load is only logged. The scene is still completed, but the
    // controller's arena records and warning box keep the values they had, so code using them must
    // cope with that.
    if (!load.ok()) {
        engine::logError("arena", "the online arena cannot be built: {}", load.error);
    } else {
        OnlineArenaObjects arena = OnlineArenaBuilder::build(*load.arena, scene);
        gm->LevlesScript = arena.records;
        gm->boxWarning = arena.boxWarning;
    }
    gm->PlayerVehicles = CarBuilder::carTemplates();
    gm->OpponentPlayers = opponentTemplates();
    gm->profileCarTemplate = profileCardTemplate();

    // --- sound ---------------------------------------------------------------------------------
    gm->BackGroundMusic = audioObject(scene, "BackGroundMusic", "music_game");
    // These clips are held apart from the music source above, which already starts out with the
    // first of them.
    gm->SoundBG1 = engine::AudioClip::load("music_game");
    gm->SoundBG2 = engine::AudioClip::load("music_menu");
    gm->WarningSound = audioObject(scene, "WarningSound", "warning");

    // --- the overlay ---------------------------------------------------------------------------
    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    // Stretched over the whole canvas, so the anchors of the children below refer to the screen's
    // edges and corners.
    canvas->addComponent<engine::RectTransform>()->stretch();
    // The result panels below take the address of this local, so it may be used only while this
    // function runs.
    menu::InGameHud hud = menu::buildInGameHud(canvas);

    // The opponents' names, under every panel.
    gm->nameTagCanvas = ui::frame(canvas, "NameTags");

    // The warning effect under everything else: a red wash while the car is outside the zone.
    GameObject* warn = ui::frame(canvas, "effectWarning");
    // An alpha of 0.22 tints the view without hiding the game.
    warn->addComponent<engine::Image>()->color = {0.9f, 0.05f, 0.02f, 0.22f};
    warn->setActive(false);
    gm->effectWarning = warn;

    GameObject* timeBox = ui::element(canvas, "TimeBox", {300, 72}, {0, 0});
    timeBox->getComponent<engine::RectTransform>()->anchor({0.5f, 1}, {0.5f, 1}).at({0, -50});
    auto* timeBack = timeBox->addComponent<engine::Image>();
    timeBack->color = {0, 0, 0, 0.45f};
    timeBack->cornerRadius = 20;
    gm->TimeShow = ui::label(timeBox, "TimeShow", "", 40, {300, 72}, {0, 0});

    GameObject* left = ui::element(canvas, "CarsLeft", {220, 60}, {0, 0});
    left->getComponent<engine::RectTransform>()->anchor({1, 1}, {1, 1}).at({-320, -50});
    ui::label(left, "CarsLeftTitle", "CARS", 26, {110, 60}, {-50, 0});
    gm->CarsLeftText = ui::label(left, "CarsLeftText", "0", 40, {100, 60}, {60, 0});
    // Kept out of sight by a 1 x 1 box far below the centre, while the controller still has a
    // label to write to.
    gm->ChancesLeftText = ui::label(left, "ChancesLeftText", "2", 1, {1, 1}, {0, -1000});

    gm->StartRaceText = ui::label(canvas, "StartRaceText", "", 34, {900, 100}, {0, 120});

    // The ranking board: six cards down the left edge, in board order.
    GameObject* board = ui::element(canvas, "profileCarParentGamePlay",
                                    {kCardSize.x, 6 * (kCardSize.y + 8)}, {0, 0});
    auto* boardRt = board->getComponent<engine::RectTransform>();
    // Half the board's size is added to the margins: x is 20 + 165 = 185, and y is -150 - 3 * 70 =
    // -360. With a centred pivot the board starts 20 from the left and 150 from the top.
    boardRt->anchor({0, 1}, {0, 1}).at({20 + kCardSize.x * 0.5f, -150 - 3 * (kCardSize.y + 8)});
    gm->profileCarParentGamePlay = board;

    results::ResultPanels panels = results::buildResultPanels(canvas, gm, &hud);
    gm->useResultPanels(panels);
    // The rank labels go inside the panel's content, so they show and hide with it. Without a
    // content object, textRankPlayerComplete is not set here.
    if (GameObject* card = ui::contentOf(panels.MissionCompletePanel)) {
        ui::label(card, "RankTitle", "RANK", 30, {160, 50}, {-300, 150});
        gm->textRankPlayerComplete =
            ui::label(card, "textRankPlayerComplete", "6", 64, {160, 80}, {-300, 95});
        gm->textRankPlayerComplete->color = ui::kTitleColor;
    }

    // Offline: the popup and its only way on, back to the menu.
    GameObject* pop = ui::popup(canvas, "popInternet", "NO INTERNET", {760, 380});
    GameObject* popCard = ui::contentOf(pop);
    ui::label(popCard, "Text", "No internet connection", 36, {680, 120}, {0, 20});
    ui::button(popCard, "LoadScene", "MENU", "sprites/button_red", {260, ui::kButtonHeight},
               {0, -120}, gm, std::string("MainMenu"));
    gm->popInternet = pop;

    // The loading overlay keeps the match out of reach until every opponent is in.
    GameObject* loading1 = ui::frame(canvas, "loading1");
    // Slightly see-through, unlike the full loading screen below, which is opaque.
    loading1->addComponent<engine::Image>()->color = {0.06f, 0.07f, 0.12f, 0.92f};
    gm->imageCarPlayer =
        ui::icon(loading1, "imageCarPlayer", "ImageCar/Car_0", {420, 240}, {0, 60});
    ui::label(loading1, "LoadingText", "FINDING OPPONENTS...", 48, {900, 80}, {0, -130});
    loading1->setActive(false);
    gm->loading1 = loading1;

    // Created last, so it lies over everything else on the canvas, the first overlay included.
    GameObject* loading = ui::frame(canvas, "loadingScreen");
    loading->addComponent<engine::Image>()->color = {0.08f, 0.09f, 0.14f, 1};
    ui::label(loading, "LoadingText", "LOADING...", 56, {700, 100}, {0, 0});
    loading->setActive(false);
    gm->loadingScreen = loading;
}

}  // namespace scenes
