#include "scenes/DerbyScene.h"

#include "menu/hud/InGameHud.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/derby/DerbyArenaBuilder.h"
#include "modes/derby/DerbyModeIGM.h"
#include "modes/derby/DerbyTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/PlaySceneBuilder.h"
#include "ui/WidgetKit.h"

namespace scenes {
namespace {

using engine::GameObject;
namespace ui = menu::ui;

engine::RectTransform* rt(GameObject* g) {
    return g->getComponent<engine::RectTransform>();
}

void place(GameObject* g, glm::vec2 anchor, glm::vec2 at) {
    rt(g)->anchor(anchor, anchor);
    rt(g)->at(at);
}

// The crack overlay is the in-game overlay's own (its pale flash), with jagged dark lines drawn
// on it out from a point of impact; a frame of its own only where the overlay has none.
GameObject* buildCrack(GameObject* canvas, const menu::InGameHud& hud) {
    GameObject* crack = hud.overlay ? hud.overlay->effCrack.get() : nullptr;
    if (!crack) {
        crack = ui::frame(canvas, "CrackPanel");
        auto* flash = crack->addComponent<engine::Image>();
        flash->color = {1, 0.9f, 0.85f, 0.18f};
        flash->raycastTarget = false;
    }
    struct Seg {
        float x, y, w, h;
    };
    // Stair-stepped strokes read as cracks at a glance.
    const Seg segs[] = {
        {-300, 120, 180, 6}, {-380, 160, 90, 5},  {-210, 95, 6, 60},  {-170, 70, 120, 5},
        {-90, 40, 6, 70},    {-60, 10, 140, 6},   {40, -20, 6, 80},   {90, -60, 160, 5},
        {170, -100, 6, 60},  {230, -130, 130, 5}, {-330, 210, 6, 80}, {-420, 240, 110, 4},
        {-250, 180, 6, 110}, {-280, 250, 70, 4},  {120, -30, 200, 4}, {260, -10, 6, 50},
        {320, 20, 140, 4},   {-130, -10, 6, 120}, {-160, -80, 90, 4}, {-230, -110, 6, 70},
        {300, -170, 6, 70},  {360, -210, 120, 4}};
    int i = 0;
    for (const Seg& s : segs) {
        GameObject* g =
            ui::element(crack, "Line" + std::to_string(i++), {s.w, s.h}, {s.x + 100, s.y + 40});
        auto* img = g->addComponent<engine::Image>();
        img->color = {0.05f, 0.05f, 0.06f, 0.85f};
        img->raycastTarget = false;
    }
    crack->setActive(false);
    return crack;
}

}  // namespace

PlaySceneOptions derbyPlayOptions() {
    PlaySceneOptions options;
    options.followDistance = 7.0f;
    options.followHeight = 3.2f;
    options.countdownTones = true;
    return options;
}

// What only the DerbyModeIGM takes of its play scene.
void handOver(DerbyModeIGM* gm, const PlayScene& p) {
    gm->usePlayScene(p);
    gm->countdownBeep = p.countdownBeep;
    gm->startTone = p.startTone;
}

void buildDerbyOverlay(PlaySceneBuilder& play, DerbyModeIGM* gm) {
    GameObject* canvas = play.overlay();
    const menu::InGameHud& hud = play.built().hud;
    // The derby counts "chances left" instead of the stunt run's lives: no heart here.
    for (const char* lives : {"Heart", "text_Lives"})
        if (GameObject* g = hud.bar ? hud.bar->findChild(lives) : nullptr) g->setActive(false);

    // Health bar and counters, top-left under the coins.
    GameObject* status = ui::element(canvas, "DerbyStatus", {380, 150}, {0, 0});
    place(status, {0, 1}, {210, -170});
    auto* back = status->addComponent<engine::Image>();
    back->color = {0, 0, 0, 0.4f};
    back->cornerRadius = 18;
    ui::icon(status, "HealthIcon", "sprites/health", {44, 44}, {-150, 40});
    GameObject* barBack = ui::element(status, "HealthBack", {280, 30}, {30, 40});
    auto* bb = barBack->addComponent<engine::Image>();
    bb->color = {0.1f, 0.1f, 0.12f, 0.9f};
    bb->cornerRadius = 8;
    GameObject* bar = ui::element(barBack, "HealthImage", {272, 22}, {0, 0});
    gm->HealthImage = bar->addComponent<engine::Image>();
    gm->HealthImage->color = {0.2f, 0.85f, 0.25f, 1};
    gm->HealthImage->fillMethod = engine::FillMethod::Horizontal;
    gm->HealthImage->cornerRadius = 6;
    ui::label(status, "CarsLeftTitle", "CARS LEFT", 24, {200, 40}, {-70, -10},
              engine::TextAlign::Left);
    gm->CarsLeftText = ui::label(status, "CarsLeftText", "", 30, {80, 40}, {130, -10});
    ui::label(status, "ChancesLeftTitle", "CHANCES LEFT", 24, {220, 40}, {-60, -50},
              engine::TextAlign::Left);
    gm->ChancesLeftText = ui::label(status, "ChancesLeftText", "", 30, {80, 40}, {130, -50});

    // The centre message: countdown, "Opponent Destroyed", "Vehicle Destroyed".
    gm->StartRaceText = ui::label(canvas, "StartRaceText", "", 72, {900, 120}, {0, 120});

    // Pause top-right; rocket button above the right-hand pedals.
    play.pause();
    engine::Button* rocket =
        ui::button(canvas, "btnRocket", "", "sprites/rocket", {130, 130}, {0, 0}, gm);
    rocket->clearHandlers();
    rocket->bind(gm, "ClickButtonRocket");
    rocket->shortcut = engine::Input::Action::Fire;  // F, or the controller's X
    place(&rocket->gameObject(), {1, 0}, {-110, 330});
    gm->btnRocket = rocket;
    gm->textNumberRocket =
        ui::label(&rocket->gameObject(), "textNumberRocket", "1", 34, {60, 50}, {45, -45});

    // Driving controls and the in-match buttons hide while a panel is up.
    if (GameObject* controls = play.drivingControls()) gm->OptionalItems.push_back(controls);
    gm->OptionalItems.push_back(play.built().pauseButton);
    gm->OptionalItems.push_back(&rocket->gameObject());

    gm->CrackPanel = buildCrack(canvas, hud);

    // The starting popup: the rules in a line, play, or a video for two more rockets.
    GameObject* start = ui::popup(canvas, "startingPopup", "DEMOLITION DERBY", {820, 460});
    GameObject* card = ui::contentOf(start);
    ui::label(
        card, "Text",
        "Wreck every opponent before the time runs out.\nRam them, push them out, fire rockets.",
        30, {760, 130}, {0, 60});
    ui::icon(card, "RocketIcon", "sprites/rocket", {90, 90}, {-250, -110});
    ui::button(card, "WatchAdsGetRocket", "+2 ROCKETS", "sprites/button_blue",
               {300, ui::kButtonHeight}, {-60, -110}, gm);
    engine::Button* go = ui::button(card, "startTheRace", "PLAY", "sprites/button_green",
                                    {240, ui::kButtonHeight}, {240, -110}, gm);
    ui::keys(start, go, nullptr);  // the rockets are a video
    start->setActive(true);        // shown when the scene opens
    gm->startingPopup = start;

    GameObject* pop = ui::popup(canvas, "popRocket", "ROCKETS", {760, 400});
    GameObject* pcard = ui::contentOf(pop);
    ui::label(pcard, "Text", "No rocket left.\nWatch a video for two more.", 32, {680, 120},
              {0, 40});
    ui::button(pcard, "WatchAdsGetRocketPopup", "+2 ROCKETS", "sprites/button_blue",
               {300, ui::kButtonHeight}, {150, -110}, gm);
    engine::Button* close = ui::button(pcard, "CloseRocketPopup", "CLOSE", "sprites/button_red",
                                       {220, ui::kButtonHeight}, {-170, -110}, gm);
    close->primary = true;  // Return closes it: never the video
    gm->popRocket = pop;

    play.results();
}

namespace {

PlayScene build(engine::Scene& scene, bool trial, const DerbyArenas& arenas) {
    GameObject* managerObj = scene.createObject("DerbyModeIGM");
    auto* gm = managerObj->addComponent<DerbyModeIGM>();
    gm->Trial = trial;
    gm->useTimer = true;  // every derby arena has a time limit

    PlaySceneBuilder play(scene, gm, derbyPlayOptions());
    play.world();

    DerbyArenaRecords records = arenas(scene);
    gm->LevlesScript = records.records;
    gm->enviornmentMeshRenderer = records.floorRenderers;
    // Arena floors: packed dirt, concrete, worn asphalt.
    gm->enviornmentMaterial = {engine::Material::create("Standard", {0.55f, 0.45f, 0.33f, 1}),
                               engine::Material::create("Standard", {0.62f, 0.62f, 0.6f, 1}),
                               engine::Material::create("Standard", {0.3f, 0.31f, 0.34f, 1})};
    gm->PlayerVehicles = DerbyTemplates::playerCars();
    gm->OpponentPlayers = DerbyTemplates::opponentCars();
    gm->position = DerbyTemplates::positionPanel();
    gm->positionCanvas = scene.createObject("positionCanvas");
    gm->healthobject = DerbyTemplates::healthPickup();
    gm->rocketTemplate = DerbyTemplates::rocket();

    play.sound();
    buildDerbyOverlay(play, gm);
    play.finish();
    handOver(gm, play.built());
    return play.built();
}

}  // namespace

void buildDerbyScene(engine::Scene& scene) {
    build(scene, false, DerbyArenaBuilder::buildShipped);
}

void buildDerbyTrialScene(engine::Scene& scene) {
    build(scene, true, DerbyArenaBuilder::buildShipped);
}

PlayScene buildDerbySceneWith(engine::Scene& scene, bool trial, const DerbyArenas& arenas) {
    return build(scene, trial, arenas);
}

}  // namespace scenes
