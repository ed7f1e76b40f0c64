#include "scenes/ArenaScene.h"

#include "menu/hud/ProfileCar.h"
#include "modes/arena/DerbyModeOnlineManager.h"
#include "modes/arena/OnlineArenaBuilder.h"
#include "modes/derby/BoxWarning.h"
#include "modes/derby/DerbyTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/DerbyScene.h"
#include "scenes/PlaySceneBuilder.h"
#include "ui/WidgetKit.h"

namespace scenes {
namespace {

using engine::GameObject;

void place(GameObject& g, glm::vec2 anchor, glm::vec2 at) {
    auto* rt = g.getComponent<engine::RectTransform>();
    rt->anchor(anchor, anchor);
    rt->at(at);
}
namespace ui = menu::ui;

// Six cards fit between the coins at the top left and the steering controls at the bottom left.
constexpr glm::vec2 kCardSize{310, 50};
constexpr float kCardGap = 6.0f;
constexpr float kBoardTop = 88.0f;  // below the lives and coins

// One card of the board: flag, name, and the red mark shown once the car is wrecked.
engine::Template profileCardTemplate() {
    return engine::Template("ProfileCar", [](GameObject& root) {
        auto* rt = root.addComponent<engine::RectTransform>();
        rt->anchor({0.5f, 1}, {0.5f, 1}).size(kCardSize);
        rt->pivot = {0.5f, 1};
        auto* back = root.addComponent<engine::Image>();
        back->color = {0.1f, 0.12f, 0.2f, 0.82f};
        back->cornerRadius = 14;
        auto* card = root.addComponent<ProfileCar>();
        card->imageFlag = ui::icon(&root, "imageFlag", "Flags/us_64", {54, 36}, {-120, 0});
        card->textName =
            ui::label(&root, "textName", "", 26, {195, 46}, {12, 0}, engine::TextAlign::Left);
        GameObject* mark = ui::element(&root, "imageDestroy", kCardSize, {0, 0});
        auto* dim = mark->addComponent<engine::Image>();
        dim->color = {0.55f, 0.05f, 0.05f, 0.5f};
        dim->cornerRadius = 14;
        dim->raycastTarget = false;
        // The sign sits right of the longest name, so a wrecked car's name still reads.
        engine::Text* x = ui::label(mark, "textDestroy", "X", 36, {36, 46}, {134, 0});
        x->color = {1, 0.85f, 0.2f, 1};
        mark->setActive(false);
        card->imageDestroy = mark;
    });
}

// The arena's five opponents drive these catalogue cars, in spawn order.
constexpr int kOpponentCars[] = {3, 6, 9, 12, 15};

}  // namespace

void buildOnlineArenaScene(engine::Scene& scene) {
    GameObject* managerObj = scene.createObject("DerbyModeOnlineManager");
    auto* gm = managerObj->addComponent<DerbyModeOnlineManager>();

    // --- camera, sun, sky --------------------------------------------------------------------
    PlaySceneOptions options = derbyPlayOptions();
    options.farClip = 600.0f;
    options.sunAngles = {-55, 30, 0};
    // The arena's music plays once through.
    options.loopMusic = false;
    PlaySceneBuilder play(scene, gm, options);
    play.world();
    GameObject* cam = play.built().cameraObject;
    cam->transform().setPosition({0, 40, 90});
    cam->transform().lookAt({0, 0, 0});

    // --- the arena and the templates -----------------------------------------------------------
    OnlineArenaObjects arena = OnlineArenaBuilder::buildShipped(scene);
    gm->LevlesScript = arena.records;
    gm->boxWarning = arena.boxWarning;
    if (arena.boxWarning) arena.boxWarning->addComponent<BoxWarning>();
    gm->PlayerVehicles = DerbyTemplates::playerCars();
    std::vector<engine::Template> all = DerbyTemplates::opponentCars();
    for (int car : kOpponentCars)
        if (car < static_cast<int>(all.size())) gm->OpponentPlayers.push_back(all[car]);
    gm->position = DerbyTemplates::positionPanel();
    gm->positionCanvas = scene.createObject("positionCanvas");
    gm->healthobject = DerbyTemplates::healthPickup();
    gm->rocketTemplate = DerbyTemplates::rocket();
    gm->profileCarTemplate = profileCardTemplate();

    // --- sound ---------------------------------------------------------------------------------
    play.sound();
    gm->WarningSound = play.audioObject("WarningSound", "warning");

    // --- the overlay: the derby's, then the arena's own parts ----------------------------------
    buildDerbyOverlay(play, gm);
    GameObject* canvas = play.canvas();
    if (GameObject* title = canvas->findChild("startingPopup/Content/Title"))
        if (auto* t = title->getComponent<engine::Text>()) t->text = "ONLINE ARENA";
    if (GameObject* text = canvas->findChild("startingPopup/Content/Text"))
        if (auto* t = text->getComponent<engine::Text>())
            t->text =
                "You and five opponents, one arena.\nStay inside the safe zone when it shrinks.";
    // The board takes the health and counters box's place at the left; the box goes to the
    // right, under the pause button and above the rocket button, clear of the timer.
    if (GameObject* status = canvas->findChild("DerbyStatus"))
        if (auto* rt = status->getComponent<engine::RectTransform>())
            rt->anchor({1, 1}, {1, 1}).at({-210, -200});

    // Names, the warning wash and the board sit under every panel.
    GameObject* tags = ui::frame(canvas, "NameTags");
    tags->setSiblingIndex(0);
    gm->nameTagCanvas = tags;
    // Outside the zone: a red wash, red edges all round and a line under the timer, so the
    // warning reads at a glance on a screen already red with the sunset.
    GameObject* warn = ui::frame(canvas, "effectWarning");
    auto* wash = warn->addComponent<engine::Image>();
    wash->color = {0.9f, 0.05f, 0.02f, 0.18f};
    wash->raycastTarget = false;
    struct Edge {
        const char* name;
        glm::vec2 anchorMin, anchorMax, size;
    } edges[] = {{"EdgeTop", {0, 1}, {1, 1}, {0, 28}},
                 {"EdgeBottom", {0, 0}, {1, 0}, {0, 28}},
                 {"EdgeLeft", {0, 0}, {0, 1}, {28, 0}},
                 {"EdgeRight", {1, 0}, {1, 1}, {28, 0}}};
    for (const Edge& e : edges) {
        GameObject* g = GameObject::create(e.name, warn);
        auto* rt = g->addComponent<engine::RectTransform>();
        rt->anchor(e.anchorMin, e.anchorMax).size(e.size);
        rt->pivot = {e.anchorMin.x == e.anchorMax.x ? e.anchorMin.x : 0.5f,
                     e.anchorMin.y == e.anchorMax.y ? e.anchorMin.y : 0.5f};
        rt->at({0, 0});
        auto* img = g->addComponent<engine::Image>();
        img->color = {0.95f, 0.08f, 0.04f, 0.55f};
        img->raycastTarget = false;
    }
    engine::Text* warnText =
        ui::label(warn, "WarningText", "OUTSIDE THE SAFE ZONE", 32, {470, 50}, {0, 0});
    warnText->color = {1, 0.85f, 0.2f, 1};
    place(warnText->gameObject(), {0.5f, 1}, {0, -115});
    warn->setSiblingIndex(1);
    warn->setActive(false);
    gm->effectWarning = warn;
    const float boardHeight = 6 * kCardSize.y + 5 * kCardGap;
    GameObject* board =
        ui::element(canvas, "profileCarParentGamePlay", {kCardSize.x, boardHeight}, {0, 0});
    board->getComponent<engine::RectTransform>()
        ->anchor({0, 1}, {0, 1})
        .at({20 + kCardSize.x * 0.5f, -kBoardTop - boardHeight * 0.5f});
    board->setSiblingIndex(2);
    gm->profileCarParentGamePlay = board;
    gm->profileCardStep = kCardSize.y + kCardGap;
    gm->nameTagsKeepClearOf = {board, canvas->findChild("DerbyStatus"),
                               canvas->findChild("TimeBox"), &warnText->gameObject()};
    gm->markersKeepClearOf.push_back(board);

    if (GameObject* card = ui::contentOf(play.built().results.MissionCompletePanel)) {
        // Left of the countdown ring, under the more-games button.
        ui::label(card, "RankTitle", "RANK", 34, {130, 60}, {-275, 30}, engine::TextAlign::Right);
        gm->textRankPlayerComplete =
            ui::label(card, "textRankPlayerComplete", "6", 64, {90, 80}, {-160, 30});
        gm->textRankPlayerComplete->color = ui::kTitleColor;
    }

    // Offline: the popup and its only way on, back to the menu.
    GameObject* pop = ui::popup(canvas, "popInternet", "NO INTERNET", {760, 380});
    GameObject* popCard = ui::contentOf(pop);
    ui::label(popCard, "Text", "No internet connection", 36, {680, 120}, {0, 20});
    engine::Button* menuBtn =
        ui::button(popCard, "LoadScene", "MENU", "sprites/button_red", {260, ui::kButtonHeight},
                   {0, -120}, gm, std::string("MainMenu"));
    ui::keys(pop, menuBtn, menuBtn);
    gm->popInternet = pop;

    // The loading overlay keeps the starting popup out of reach until every opponent is in.
    GameObject* loading1 = ui::frame(canvas, "loading1");
    loading1->addComponent<engine::Image>()->color = {0.06f, 0.07f, 0.12f, 1};
    gm->imageCarPlayer =
        ui::icon(loading1, "imageCarPlayer", "ImageCar/Car_0", {420, 240}, {0, 60});
    ui::label(loading1, "LoadingText", "FINDING OPPONENTS...", 48, {900, 80}, {0, -130});
    loading1->setActive(false);
    gm->loading1 = loading1;
    // The leaving cover, the topmost, waits for the match's end.
    play.finish();
    play.built().loadingScreen->setActive(false);
    handOver(gm, play.built());
}

}  // namespace scenes
