#include "scenes/DerbyScene.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <string>
#include <vector>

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

// The result is used unchecked by place, so g must already have a RectTransform.
engine::RectTransform* rt(GameObject* g) {
    return g->getComponent<engine::RectTransform>();
}

// Passing the same point for both anchor corners pins the element to that point instead of
// stretching it, and the offset then counts from there. With anchor {1, 1} and offset {-70, -60}
// the pause button sits 70 left of and 60 below the canvas's top right corner.
void place(GameObject* g, glm::vec2 anchor, glm::vec2 at) {
    rt(g)->anchor(anchor, anchor);
    rt(g)->at(at);
}

// The crack overlay is the in-game overlay's own frame: cracked glass, a star of thin pale
// cracks with dark edges running out from a point of impact off the centre of the road, joined
// by rings of short chords like a spider's web. Nothing fills the frame itself, so the road
// behind stays as bright as it was; a frame of its own only where the overlay has none.
GameObject* buildCrack(GameObject* canvas, const menu::InGameHud& hud) {
    GameObject* crack = hud.overlay ? hud.overlay->effCrack.get() : nullptr;
    if (!crack) crack = ui::frame(canvas, "CrackPanel");
    if (auto* flash = crack->getComponent<engine::Image>()) {
        flash->color = {1, 1, 1, 0};
        flash->raycastTarget = false;
    }
    // A fixed pattern: the same crack every hit, so it reads as the same cracked windscreen.
    const glm::vec2 impact{250, -120};
    struct Ray {
        float angle;   // degrees, counter-clockwise from +x
        float length;  // reference pixels
    };
    const Ray rays[] = {{8, 520},   {41, 330},  {77, 420},  {113, 300}, {148, 610}, {171, 380},
                        {203, 470}, {238, 260}, {266, 200}, {301, 240}, {333, 330}};
    int n = 0;
    auto line = [&](glm::vec2 a, glm::vec2 b, float width) {
        glm::vec2 d = b - a;
        float len = glm::length(d);
        if (len < 1) return;
        float deg = glm::degrees(std::atan2(d.y, d.x));
        glm::vec2 mid = (a + b) * 0.5f;
        // A dark edge under a pale core: glass cracks catch the light along one side.
        const std::string id = std::to_string(n++);
        GameObject* edge = ui::element(crack, "Edge" + id, {len + 2, width + 3}, mid);
        edge->transform().setLocalEulerAngles({0, 0, deg});
        auto* e = edge->addComponent<engine::Image>();
        e->color = {0.08f, 0.1f, 0.12f, 0.55f};
        e->raycastTarget = false;
        GameObject* core = ui::element(crack, "Line" + id, {len, width}, mid);
        core->transform().setLocalEulerAngles({0, 0, deg});
        auto* c = core->addComponent<engine::Image>();
        c->color = {0.93f, 0.97f, 1.0f, 0.9f};
        c->raycastTarget = false;
    };
    // Each crack kinks twice on its way out and thins as it goes.
    std::vector<std::vector<glm::vec2>> paths;
    for (size_t i = 0; i < std::size(rays); ++i) {
        const Ray& r = rays[i];
        const float kink = (i % 2 ? 9.0f : -7.0f);
        std::vector<glm::vec2> pts{impact};
        const float at[] = {0.3f, 0.65f, 1.0f};
        for (int k = 0; k < 3; ++k) {
            float a = glm::radians(r.angle + (k == 1 ? kink : (k == 2 ? -kink * 0.5f : 0)));
            pts.push_back(impact + glm::vec2(std::cos(a), std::sin(a)) * r.length * at[k]);
        }
        for (size_t k = 1; k < pts.size(); ++k)
            line(pts[k - 1], pts[k], k == 1 ? 4.0f : (k == 2 ? 3.0f : 2.0f));
        paths.push_back(pts);
    }
    // Two rings of chords between neighbouring cracks, the inner one whole, the outer broken.
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto& a = paths[i];
        const auto& b = paths[(i + 1) % paths.size()];
        line(a[1], b[1], 2.5f);
        if (i % 3 != 2) line(a[2], b[2], 2.0f);
    }
    // The bright chip where it was hit.
    GameObject* chip = ui::element(crack, "Impact", {26, 26}, impact);
    auto* ci = chip->addComponent<engine::Image>();
    ci->color = {1, 1, 1, 0.85f};
    ci->cornerRadius = 13;
    ci->raycastTarget = false;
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
    GameObject* plate = ui::element(canvas, "StartRaceBack", {560, 84}, {0, 120});
    auto* plateImg = plate->addComponent<engine::Image>();
    plateImg->color = {0.05f, 0.06f, 0.1f, 0.72f};
    plateImg->cornerRadius = 24;
    plateImg->raycastTarget = false;
    plate->setActive(false);
    gm->StartRaceBack = plate;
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

    // The opponents' health bars hide under the overlay's boxes rather than show through them.
    for (const char* box :
         {"DerbyStatus", "TimeBox", "btnRocket", "CoinIcon", "textPointsGamePlay"})
        if (GameObject* g = canvas->findChild(box)) gm->markersKeepClearOf.push_back(g);
    if (play.built().pauseButton) gm->markersKeepClearOf.push_back(play.built().pauseButton);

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
