/*
 * Lays out the service demo screens and the notification test screen in code. Each builder makes a
 * titled canvas, puts one controller component on an object of its own, and adds buttons that name
 * an operation and take that controller as their target. Panels, texts, icons and the loader that
 * a controller works with are stored in its fields before the builder returns. The menu and the
 * play screen lead to each other by scene name, so the names set here must match the registered
 * ones.
 */
#include "scenes/ServiceDemoScenes.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "services/demo/DemoScript.h"
#include "services/demo/GameManagerDemo.h"
#include "services/demo/MenuDemoControl.h"
#include "services/demo/RewardedScript.h"
#include "services/notifications/TestPush.h"
#include "services/sdk/BuildSettings.h"
#include "services/startup/LoadingScenesControll.h"
#include "ui/WidgetKit.h"

namespace scenes {

namespace {

using engine::GameObject;
namespace ui = menu::ui;

// The background is the canvas's first child, so whatever a builder adds later draws above it. It
// ignores the pointer, being only a backdrop. The caller gets the canvas as the parent for its own
// widgets.
GameObject* screen(engine::Scene& scene, const std::string& title, glm::vec4 colour) {
    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretch();
    auto* bg = ui::frame(canvas, "Background")->addComponent<engine::Image>();
    bg->color = colour;
    bg->raycastTarget = false;
    ui::label(canvas, "Title", title, 60, {1100, 90}, {0, 290})->color = ui::kTitleColor;
    return canvas;
}

// The drawn stand-in of a banner at the bottom of the screen (position code 2).
GameObject* bannerStrip(GameObject* canvas) {
    // Centred at -315 and 90 high, the strip spans -360 to -270, which is the bottom edge of a 720
    // high canvas.
    GameObject* strip = ui::element(canvas, "BannerStrip", {728, 90}, {0, -315});
    auto* img = strip->addComponent<engine::Image>();
    img->color = {0.97f, 0.97f, 0.92f, 1};
    img->cornerRadius = 6;
    img->raycastTarget = false;
    ui::label(strip, "Text", "AD BANNER", 30, {700, 60}, {0, 0})->color = {0.2f, 0.2f, 0.25f, 1};
    // It starts hidden; the builders hand it to their controller's bannerStrip field.
    strip->setActive(false);
    return strip;
}

// A hidden cover with the timed loader on it.
LoadingScenesControll* loader(GameObject* canvas) {
    // The loader component sits on the cover itself, so hiding the cover switches off both.
    // Callers get the component and reach the cover through it.
    GameObject* cover = ui::frame(canvas, "Loading");
    cover->addComponent<engine::Image>()->color = {0.05f, 0.06f, 0.1f, 1};
    ui::label(cover, "Text", "LOADING...", 48, {600, 70}, {0, 0});
    auto* l = cover->addComponent<LoadingScenesControll>();
    cover->setActive(false);
    return l;
}

// `op` is both the object's name and the operation called on `target`. Renaming a button therefore
// changes what it calls, while the caption can change freely.
engine::Button* demoButton(GameObject* parent, const std::string& op, const std::string& caption,
                           glm::vec2 at, engine::Component* target,
                           const char* sprite = "sprites/button_blue") {
    return ui::button(parent, op, caption, sprite, {300, ui::kButtonHeight}, at, target);
}

// No target is passed, so the icon has no operation here; the returned object goes into the
// controller's btn_mg list. Slicing is turned off because the picture is an icon to be scaled
// whole, not a frame with fixed borders.
GameObject* promo(GameObject* parent, const std::string& name, glm::vec2 at) {
    engine::Button* b = ui::button(parent, name, "", "sprites/more_games", {112, 112}, at);
    b->gameObject().getComponent<engine::Image>()->sliced = false;
    return &b->gameObject();
}

}  // namespace

// The controller is created before the buttons because they take it as their target; its object
// references are filled in as the widgets come into being.
void buildDemoMenu(engine::Scene& scene) {
    GameObject* canvas = screen(scene, "SERVICE DEMO", {0.12f, 0.2f, 0.33f, 1});
    auto* menu = scene.createObject("MenuDemoControl")->addComponent<MenuDemoControl>();
    menu->NextScenes = "DemoGame";
    // Entries 0 to 2 are read without a size check, so the list must hold at least three ids.
    const auto& ids = BuildSettings::get().fallbackPackageIds;
    menu->package1 = ids[0];
    menu->package2 = ids[1];
    menu->package3 = ids[2];
    demoButton(canvas, "Play", "PLAY", {0, 60}, menu, "sprites/button_green");
    demoButton(canvas, "Rate", "RATE", {0, -60}, menu);
    for (int i = 0; i < 6; ++i) {
        // Two columns of three: 0 to 2 on the left, 3 to 5 on the right. For i = 4, x is 500 and 4
        // % 3 = 1 gives y = 0. Object names count from 1, the array from 0.
        float x = i < 3 ? -500.0f : 500.0f;
        float y = 150.0f - (i % 3) * 150.0f;
        menu->btn_mg[i] = promo(canvas, "btn_mg" + std::to_string(i + 1), {x, y});
    }
    menu->bannerStrip = bannerStrip(canvas);

    GameObject* quit = ui::popup(canvas, "MoreGameQuit", "LEAVING ALREADY?", {700, 380});
    GameObject* card = ui::contentOf(quit);
    ui::label(card, "Message", "Try one of our other games!", 32, {640, 50}, {0, 50});
    // The name is the operation looked up on the menu controller, so it has to stay as it is.
    demoButton(card, "QQQQQ", "QUIT", {-160, -100}, menu, "sprites/button_red");
    engine::Button* stay = ui::button(card, "Stay", "STAY", "sprites/button_green",
                                      {260, ui::kButtonHeight}, {170, -100});
    // STAY has no target; this listener is its whole action. The panel is held through a Ref that
    // is tested first, so a press after the panel is gone does nothing.
    stay->addListener([q = engine::Ref<GameObject>(quit)] {
        if (q) q->setActive(false);
    });
    // The second argument is the panel's main button, the third its back button; this panel has no
    // back button.
    ui::keys(quit, stay, nullptr);
    menu->MoreGameQuit = quit;
    // Built last, so the cover draws above the buttons, the strip and the quit panel.
    menu->_loading = loader(canvas);
}

// The play screen's buttons and those on its four panels all call the same controller, which
// receives the panels at the end, once each is complete.
void buildDemoGame(engine::Scene& scene) {
    GameObject* canvas = screen(scene, "DEMO PLAY", {0.16f, 0.28f, 0.2f, 1});
    auto* game = scene.createObject("GameManagerDemo")->addComponent<GameManagerDemo>();
    game->nameMenu = "DemoMenu";
    demoButton(canvas, "WinCall", "WIN", {-170, 40}, game, "sprites/button_green");
    demoButton(canvas, "LoseCall", "LOSE", {170, 40}, game, "sprites/button_red");
    ui::label(canvas, "Hint", "Back pauses  \xC2\xB7  W wins  \xC2\xB7  L loses", 28, {900, 40},
              {0, -80});

    // The shared width fits two 300 wide buttons at -170 and 170: they span -320 to -20 and 20 to
    // 320, leaving a 40 gap.
    auto panel = [&](const char* name, const char* title) {
        GameObject* p = ui::popup(canvas, name, title, {760, 400});
        return p;
    };
    GameObject* win = panel("WinPanel", "YOU WIN!");
    ui::keys(
        win,
        demoButton(ui::contentOf(win), "Next", "NEXT", {-170, -90}, game, "sprites/button_green"),
        nullptr);
    // Three of the panels have a button called Home, so a search by name has to start from the
    // panel.
    demoButton(ui::contentOf(win), "Home", "HOME", {170, -90}, game);
    GameObject* lose = panel("LosePanel", "YOU LOSE");
    ui::keys(lose,
             demoButton(ui::contentOf(lose), "Replay", "REPLAY", {-170, -90}, game,
                        "sprites/button_green"),
             nullptr);
    demoButton(ui::contentOf(lose), "Home", "HOME", {170, -90}, game);
    GameObject* hsPanel = panel("HsPanel", "SECOND CHANCE?");
    ui::label(ui::contentOf(hsPanel), "Message", "Watch a video to go on", 32, {680, 50}, {0, 40});
    demoButton(ui::contentOf(hsPanel), "hs", "WATCH", {-170, -90}, game, "sprites/button_green");
    // The refusing button is the main one, not WATCH. It calls LoseCall, the same operation as the
    // LOSE button on the screen.
    ui::keys(hsPanel,
             demoButton(ui::contentOf(hsPanel), "LoseCall", "NO THANKS", {170, -90}, game,
                        "sprites/button_grey"),
             nullptr);  // the second chance is a video
    GameObject* pause = panel("PausePanel", "PAUSED");
    ui::keys(pause,
             demoButton(ui::contentOf(pause), "Resume", "RESUME", {-170, -90}, game,
                        "sprites/button_green"),
             nullptr);
    demoButton(ui::contentOf(pause), "Home", "HOME", {170, -90}, game);
    game->WinPanel = win;
    game->LosePanel = lose;
    game->HsPanel = hsPanel;
    game->PausePanel = pause;
    game->bannerStrip = bannerStrip(canvas);
    game->_loading = loader(canvas);
}

// One controller serves both the operation buttons and the promotion icons. The package ids are
// read by index, so three must exist here too.
void buildDemoAds(engine::Scene& scene) {
    GameObject* canvas = screen(scene, "ADS & ANALYTICS DEMO", {0.25f, 0.17f, 0.3f, 1});
    auto* demo = scene.createObject("DemoScript")->addComponent<DemoScript>();
    const auto& ids = BuildSettings::get().fallbackPackageIds;
    demo->packages = {ids[0], ids[1], ids[2]};
    // Operations and captions are paired by index: both arrays and the loop's limit of 5 must
    // change together.
    const char* ops[] = {"gamePlayOnclick", "ShowTimeAds", "ShowRewardedAd", "LogEventTest",
                         "RateGame"};
    const char* captions[] = {"GAME OVER AD", "TIMED AD", "VIDEO", "LOG EVENT", "RATE"};
    // Two columns, filled row by row: i = 3 gives x = 170 and, with 3 / 2 = 1, y = 30. The fifth
    // button stands alone on the left at y = -90.
    for (int i = 0; i < 5; ++i)
        demoButton(canvas, ops[i], captions[i],
                   {-170.0f + (i % 2) * 340.0f, 150.0f - (i / 2) * 120.0f}, demo);
    for (int i = 0; i < 3; ++i)
        demo->btn_mg[i] =
            promo(canvas, "btn_mg" + std::to_string(i + 1), {-150.0f + i * 150.0f, -250});
}

// The status text starts empty and is stored in the controller before the buttons that can change
// it are made.
void buildDemoRewarded(engine::Scene& scene) {
    GameObject* canvas = screen(scene, "NATIVE REWARDED VIDEO", {0.3f, 0.2f, 0.12f, 1});
    auto* demo = scene.createObject("RewardedScript")->addComponent<RewardedScript>();
    demo->txtCheckCompleted = ui::label(canvas, "txtCheckCompleted", "", 34, {1100, 60}, {0, 170});
    demoButton(canvas, "LoadRewarded", "LOAD", {-340, 0}, demo);
    demoButton(canvas, "ShowRewarded", "SHOW", {0, 0}, demo);
    demoButton(canvas, "LoadAndShowRewarded", "LOAD & SHOW", {340, 0}, demo,
               "sprites/button_green");
}

// The label's starting text is only a prefix with nothing after it yet. The sending buttons and
// CALL BACK form the upper row, the two clearing ones the lower.
void buildTestPush(engine::Scene& scene) {
    GameObject* canvas = screen(scene, "NOTIFICATIONS TEST", {0.14f, 0.24f, 0.3f, 1});
    auto* push = scene.createObject("TestPush")->addComponent<TestPush>();
    push->textCallBack = ui::label(canvas, "textCallBack", "Call back: ", 34, {1100, 60}, {0, 190});
    demoButton(canvas, "OnPushClick", "PUSH", {-340, 60}, push, "sprites/button_green");
    demoButton(canvas, "OnPushSpecialClick", "SPECIAL", {0, 60}, push, "sprites/button_green");
    demoButton(canvas, "OnGetCallBack", "CALL BACK", {340, 60}, push);
    // The name must match the operation on the controller letter for letter, so it is kept as
    // spelt there.
    demoButton(canvas, "OnCalcelDisplay", "CLEAR SHOWN", {-170, -80}, push, "sprites/button_grey");
    demoButton(canvas, "OnCancelPlanNoti", "CANCEL ALL", {170, -80}, push, "sprites/button_red");
}

}  // namespace scenes
