/*
 * Assembles the object trees of the promotion buttons and rating popups, and binds their buttons
 * to component operations by name. The promotion and rating buttons are built at once under the
 * parent they are given. The two popups are instead handed to the spawner as layout functions,
 * each filling a root object it receives. In both cases the component's references are set here,
 * so renaming an operation or reordering the stars has to be matched in the component.
 */
#include "services/promotion/PromotionBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "services/promotion/MoreGame.h"
#include "services/promotion/PopMoreGame.h"
#include "services/promotion/RateCallButton.h"
#include "services/promotion/RateGame.h"
#include "services/promotion/RateGameCallColtrol.h"
#include "services/promotion/itemMoreGame.h"
#include "services/promotion/starControl.h"
#include "ui/WidgetKit.h"

namespace promotion {

using engine::GameObject;
namespace ui = menu::ui;

namespace {

constexpr glm::vec2 kIcon{112, 112};

// An icon button with a caption under it, shaking now and then.
GameObject* promoButton(GameObject* parent, const std::string& name, glm::vec2 at) {
    engine::Button* b = ui::button(parent, name, "", "sprites/more_games", kIcon, at);
    // The picture is scaled as a whole; slicing is meant for frames with fixed borders, such as
    // the panels below.
    b->gameObject().getComponent<engine::Image>()->sliced = false;
    b->gameObject().addComponent<engine::Animator>();
    b->gameObject().addComponent<itemMoreGame>();
    // The caption hangs on the parent, not on the button, so hiding the panel hides both. Its
    // centre lies 70 below the icon's, just under the icon's lower edge at 56.
    ui::label(parent, name + "Caption", "MORE GAMES", 18, {200, 30}, at + glm::vec2(0, -70));
    return &b->gameObject();
}

// Gives a popup its own stretched canvas, so it needs no canvas from the scene; a higher `order`
// draws above a lower one.
GameObject* uiRoot(GameObject& root, int order) {
    root.addComponent<engine::Canvas>()->sortingOrder = order;
    root.addComponent<engine::RectTransform>()->stretch();
    return &root;
}

void buildRateGameLayout(GameObject& root) {
    uiRoot(root, 60);
    root.setName("RateGamePopup");
    // Added before the stars because they take their unlit sprite from its starFail.
    auto* rate = root.addComponent<RateGame>();
    GameObject* main = ui::popup(&root, "main", "RATE RAVELOCK", {760, 400});
    GameObject* card = ui::contentOf(main);
    ui::label(card, "Message", "How many stars would you give us?", 32, {700, 50}, {0, 80});
    for (int i = 1; i <= 5; ++i) {
        // Star 3 sits in the middle and the others 124 apart: star 1 at x = -248, star 5 at 248,
        // which leaves 16 between stars 108 wide.
        engine::Button* s = ui::button(card, "ButtonStar" + std::to_string(i), "", rate->starFail,
                                       {108, 108}, {static_cast<float>((i - 3) * 124), -40});
        s->bind(rate, "ButtonStar", i);
        s->gameObject().getComponent<engine::Image>()->sliced = false;
        // Filled in order, so the star that passes `i` to ButtonStar is held at star[i - 1].
        rate->star.emplace_back(s->gameObject().getComponent<engine::Image>());
    }
    engine::Button* close =
        ui::button(card, "CloseRate", "X", "sprites/button_red", {88, 88}, {330, 150});
    close->bind(rate, "OpenPopUp", 0);
    ui::keys(main, close, close);  // stars are the player's own choice
    rate->main = main;
    main->setActive(true);
}

// Here the stars are numbered from 0, unlike the 1 to 5 of the RateGame popup, and the number
// passed to clickStar is also the index in starObj.
void buildStarControlLayout(GameObject& root) {
    uiRoot(root, 61);
    root.setName("starControlPopup");
    auto* sc = root.addComponent<starControl>();
    sc->Par = &root;
    GameObject* dim = ui::frame(&root, "Backdrop");
    dim->addComponent<engine::Image>()->color = ui::kBackdropColor;
    GameObject* khung = ui::element(&root, "khung", {560, 640});
    auto* frameImg = khung->addComponent<engine::Image>();
    frameImg->sprite = "sprites/panel";
    frameImg->sliced = true;
    frameImg->color = ui::kCardColor;
    // The title keeps to the middle of the top band; the close button has the corner to itself.
    ui::label(khung, "Title", "LIKE THE GAME?", 40, {430, 70}, {-45, 250})->color = ui::kTitleColor;
    ui::label(khung, "Message", "Tap a star to rate us", 30, {520, 44}, {0, 195});
    for (int i = 0; i < 5; ++i) {
        // A column going down in steps of 92: 120, 28, -64, -156, -248. The last star ends at
        // -290, inside the frame's lower edge at -320.
        glm::vec2 at{0, 120.0f - i * 92.0f};
        engine::Button* s = ui::button(khung, "clickStar" + std::to_string(i), "",
                                       "sprites/star_off", {84, 84}, at);
        s->bind(sc, "clickStar", i);
        s->gameObject().getComponent<engine::Image>()->sliced = false;
        engine::Image* lit =
            ui::icon(&s->gameObject(), "starObj", "sprites/star_on", {84, 84}, {0, 0});
        // The lit picture covers its button completely, so it must let taps through or the star
        // could not be clicked.
        lit->raycastTarget = false;
        sc->starObj.emplace_back(&lit->gameObject());
    }
    sc->khung = khung;
    GameObject* fb = ui::element(&root, "FeedBack", {640, 300}, {0, 0});
    auto* fbImg = fb->addComponent<engine::Image>();
    fbImg->sprite = "sprites/panel";
    fbImg->sliced = true;
    fbImg->color = ui::kCardColor;
    ui::label(fb, "Message", "Thanks! We will keep making it better.", 32, {600, 50}, {0, 50});
    engine::Button* ok =
        ui::button(fb, "ClosePopUp", "OK", "sprites/button_green", {220, 96}, {0, -70}, sc);
    // Starts hidden; starControl reaches it through the FeedBack reference.
    fb->setActive(false);
    sc->FeedBack = fb;
    engine::Button* close =
        ui::button(khung, "ClosePopUp", "X", "sprites/button_red", {76, 76}, {236, 276}, sc);
    ui::keys(&root, ok, ok);
    ui::keys(&root, close, close);
}

}  // namespace

PopMoreGame* buildPopMoreGame(GameObject* canvas) {
    GameObject* root = ui::frame(canvas, "PopMoreGame");
    auto* pop = root->addComponent<PopMoreGame>();
    // Start page: panels 1 and 3 down the right edge; mode selection: 1 and 2; garage: 4, low in
    // the middle, clear of the garage's buttons and of the mode cards.
    const glm::vec2 at[4] = {{555, 40}, {-555, 40}, {555, -115}, {40, -280}};
    // Pointers to the component's own fields, so the loop below fills moreGame1 to moreGame4 and
    // btn_mg1 to btn_mg4 directly. Both arrays must keep the order of `at`.
    engine::Ref<GameObject>* panels[4] = {&pop->moreGame1, &pop->moreGame2, &pop->moreGame3,
                                          &pop->moreGame4};
    engine::Ref<GameObject>* buttons[4] = {&pop->btn_mg1, &pop->btn_mg2, &pop->btn_mg3,
                                           &pop->btn_mg4};
    for (int i = 0; i < 4; ++i) {
        GameObject* panel = ui::frame(root, "moreGame" + std::to_string(i + 1));
        *panels[i] = panel;
        *buttons[i] = promoButton(panel, "btn_mg" + std::to_string(i + 1), at[i]);
        (*buttons[i])
            ->getComponent<engine::Button>()
            ->bind(pop, i == 0 ? "OpenLink1" : "OpenLink2");
    }
    return pop;
}

// MoreGame sits on a holder named by the caller while the button inside is always "btn_mg", so
// several can share a screen under different names.
MoreGame* buildMoreGameButton(GameObject* parent, std::string name, glm::vec2 at) {
    GameObject* holder = ui::frame(parent, name);
    auto* mg = holder->addComponent<MoreGame>();
    mg->btn_mg = promoButton(holder, "btn_mg", at);
    mg->btn_mg->getComponent<engine::Button>()->bind(mg, "OpenPromotion");
    return mg;
}

// `type` travels in the RateCallButton component, as the binding passes no argument: 1 asks the
// spawner for the hc layout, any other value for vc.
engine::Button* buildRateButton(GameObject* parent, glm::vec2 at, int type) {
    engine::Button* b = ui::button(parent, "CallRate", "", "sprites/star_on", {96, 96}, at);
    b->gameObject().getComponent<engine::Image>()->sliced = false;
    ui::label(parent, "CallRateCaption", "RATE US", 22, {160, 30}, at + glm::vec2(0, -64));
    auto* call = b->gameObject().addComponent<RateCallButton>();
    call->type = type;
    b->bind(call, "CallRate");
    return b;
}

// Only the layout functions are stored here. Each template's name matches the one its function
// gives the root.
RateGameCallColtrol* buildRatePopupSpawner(engine::Scene& scene) {
    auto* spawner = scene.createObject("RateGameCallColtrol")->addComponent<RateGameCallColtrol>();
    spawner->hc = engine::Template("RateGamePopup", buildRateGameLayout);
    spawner->vc = engine::Template("starControlPopup", buildStarControlLayout);
    return spawner;
}

}  // namespace promotion
