#include "scenes/RaceScene.h"

#include "menu/hud/UIGamePlay.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/race/AiData.h"
#include "modes/race/OpponentFollow.h"
#include "modes/race/RaceLevelBuilder.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/AIDriver.h"
#include "scenes/PlaySceneBuilder.h"
#include "ui/WidgetKit.h"

namespace scenes {
namespace {

using engine::GameObject;
namespace ui = menu::ui;

// Splits 0xRRGGBB into parts from 0 to 1 with full opacity. 0x1e88e5 gives 30, 136 and 229 over
// 255, about 0.12, 0.53 and 0.90; bits above the lowest 24 are ignored.
glm::vec4 rgb(unsigned hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1};
}

// The opponents: quick cars of the catalogue, each in a paint of its own.
std::vector<engine::Template> opponentTemplates() {
    // The car's catalogue number and its two paints.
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
        // The setup function captures both materials by value, so it doesn't depend on variables
        // that end with this turn of the loop.
        out.push_back(
            CarBuilder::opponentTemplate(p.car, paint, accent, [paint, accent](GameObject& car) {
                car.addComponent<engine::AIDriver>();
                // Holds the same two materials the template was made with, paint first and accent
                // second.
                car.addComponent<AiData>()->carMaterials = {paint, accent};
            }));
    }
    return out;
}

// Four lamps in a small dark bar in the sky at the top left, under the lives and coins: clear of
// the road, the cars ahead on the grid, the timer and the race order. The bar has no slide: on
// its way in or out it would pass over the overlay's boxes above it.
void buildLights(GameObject* canvas, RaceModeIGM* gm) {
    constexpr float kLamp = 64, kGap = 12;
    const glm::vec2 size{4 * kLamp + 5 * kGap, kLamp + 2 * kGap};
    GameObject* panel = ui::element(canvas, "LightsPanel", size, {0, 0});
    panel->getComponent<engine::RectTransform>()->anchor({0, 1}, {0, 1});
    panel->getComponent<engine::RectTransform>()->at({30 + size.x / 2, -92 - size.y / 2});
    auto* back = panel->addComponent<engine::Image>();
    back->color = {0.06f, 0.07f, 0.09f, 0.85f};
    back->cornerRadius = 20;
    back->raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
        const float x = (kLamp + kGap) * (i - 1.5f);
        engine::Image* lamp = ui::icon(panel, "Light" + std::to_string(i), "sprites/light_off",
                                       {kLamp, kLamp}, {x, 0});
        lamp->raycastTarget = false;
        gm->Lights.push_back(lamp);
    }
    panel->setActive(false);
    gm->LightsPanel = panel;
}

// What only the RaceModeIGM takes of its play scene.
void handOver(RaceModeIGM* gm, const PlayScene& p) {
    gm->usePlayScene(p);
    gm->controlButtons = p.drivingControls;
}

}  // namespace

void buildRaceScene(engine::Scene& scene, bool trial) {
    buildRaceSceneWith(scene, trial, RaceLevelBuilder::buildShipped);
}

PlayScene buildRaceSceneWith(engine::Scene& scene, bool trial, const RaceLevels& levels) {
    GameObject* managerObj = scene.createObject("RaceModeIGM");
    auto* gm = managerObj->addComponent<RaceModeIGM>();
    gm->Trial = trial;
    // The race clock starts at green (RaceModeIGM::startRace): the lights are not race time.
    gm->useTimer = false;

    PlaySceneOptions options;
    options.farClip = 500.0f;
    // Races grant the extra time at once.
    options.results.extraTimeForVideo = false;
    PlaySceneBuilder play(scene, gm, options);
    play.world();

    gm->LevlesScript = levels(scene);
    gm->PlayerVehicles = CarBuilder::carTemplates();
    gm->OpponentPlayers = opponentTemplates();

    // The ghost volume rides with the first opponent the scene search finds.
    GameObject* ghost = scene.createObject("OpponentFollow");
    ghost->addComponent<engine::BoxCollider>(glm::vec3(2.4f, 1.8f, 4.8f))->setTrigger(true);
    ghost->addComponent<OpponentFollow>();

    play.sound();
    GameObject* canvas = play.overlay();

    // The race order, under the timer.
    GameObject* posBox = ui::element(canvas, "PositionBox", {240, 64}, {0, 0});
    posBox->getComponent<engine::RectTransform>()->anchor({0.5f, 1}, {0.5f, 1});
    posBox->getComponent<engine::RectTransform>()->at({0, -122});
    auto* posBack = posBox->addComponent<engine::Image>();
    posBack->color = {0.1f, 0.12f, 0.2f, 0.6f};
    posBack->cornerRadius = 18;
    gm->PositionShow = ui::label(posBox, "PositionShow", "", 36, {240, 64}, {0, 0});

    buildLights(canvas, gm);

    play.pause();
    engine::Button* reset = ui::button(canvas, "ResetCar", "RESET", "sprites/button_blue",
                                       {170, ui::kButtonHeight}, {0, 0}, gm);
    reset->shortcut = engine::Input::Action::Reset;  // R, or the controller's Y
    reset->gameObject().getComponent<engine::RectTransform>()->anchor({1, 1}, {1, 1});
    reset->gameObject().getComponent<engine::RectTransform>()->at({-230, -60});

    if (GameObject* controls = play.drivingControls()) gm->OptionalItems.push_back(controls);
    gm->OptionalItems.push_back(play.built().pauseButton);
    gm->OptionalItems.push_back(&reset->gameObject());

    play.results();
    play.finish();
    handOver(gm, play.built());
    return play.built();
}

}  // namespace scenes
