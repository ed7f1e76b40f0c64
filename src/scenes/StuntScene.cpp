/*
 * Assembles the stunt scene around one IngameManager. A PlaySceneBuilder makes the parts shared
 * with other modes step by step, and between those steps this code adds the stunt mode's own
 * records, buttons, notices and tutorial. The order matters twice: parts are read from built()
 * only after the step that makes them, and later children of the canvas draw above earlier ones.
 * The finished set goes to the manager and back to the caller.
 */
#include "scenes/StuntScene.h"

#include "menu/hud/InGameHud.h"
#include "menu/hud/TutorialHandler.h"
#include "menu/hud/UIGamePlay.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/ResultPanelsBuilder.h"
#include "modes/stunt/IngameManager.h"
#include "modes/stunt/LevelDataScript.h"
#include "modes/stunt/StuntLevelBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/PlaySceneBuilder.h"
#include "ui/WidgetKit.h"

namespace scenes {
namespace {

using engine::GameObject;
namespace ui = menu::ui;

// A dialog with a text and an OK button that closes it.
GameObject* dialog(GameObject* canvas, IngameManager* gm, const char* name, const char* title,
                   engine::Text** text) {
    // The text starts empty and is handed back through `text`, so the manager can write the
    // message when it opens the notice.
    GameObject* pop = ui::popup(canvas, name, title, {760, 380});
    GameObject* card = ui::contentOf(pop);
    *text = ui::label(card, "Text", "", 34, {680, 150}, {0, 10});
    // The panel travels along as the argument, which lets one DeactivatePanel operation close
    // either notice.
    engine::Button* ok = ui::button(card, "DeactivatePanel", "OK", "sprites/button_green",
                                    {260, ui::kButtonHeight}, {0, -120}, gm, pop);
    ui::keys(pop, ok, ok);
    return pop;
}

}  // namespace

// The returned PlayScene is dropped: only callers that bring their own levels get it.
void buildStuntScene(engine::Scene& scene) {
    buildStuntSceneWith(scene, StuntLevelBuilder::buildShipped);
}

// `levels` must hold a callable, as an empty std::function throws when called. It runs after
// world() and before the overlay is made.
PlayScene buildStuntSceneWith(engine::Scene& scene, const StuntLevels& levels) {
    GameObject* managerObj = scene.createObject("IngameManager");
    auto* gm = managerObj->addComponent<IngameManager>();
    PlaySceneBuilder play(scene, gm);
    play.world();

    // --- level records and cars ----------------------------------------------------------------
    gm->LevlesScript = levels(scene);
    gm->PlayerVehicles = CarBuilder::carTemplates();

    play.sound();
    GameObject* canvas = play.overlay();
    menu::InGameHud hud = play.built().hud;
    play.pause();
    GameObject* pause = play.built().pauseButton;

    engine::Button* reset = ui::button(canvas, "ResetCar", "RESET", "sprites/button_blue",
                                       {170, ui::kButtonHeight}, {0, 0}, gm);
    reset->shortcut = engine::Input::Action::Reset;  // R, or the controller's Y
    // The position is set after the anchor because it counts from there: 230 left of the top right
    // corner and 60 below it.
    reset->gameObject().getComponent<engine::RectTransform>()->anchor({1, 1}, {1, 1});
    reset->gameObject().getComponent<engine::RectTransform>()->at({-230, -60});

    engine::Button* skip = ui::button(canvas, "SkipButton", "SKIP", "sprites/button_yellow",
                                      {220, ui::kButtonHeight}, {0, 0}, gm);
    // Anchored to the middle of the bottom edge, 90 above it.
    skip->gameObject().getComponent<engine::RectTransform>()->anchor({0.5f, 0}, {0.5f, 0});
    skip->gameObject().getComponent<engine::RectTransform>()->at({0, 90});
    // The button calls the controller's intro end.
    skip->clearHandlers();
    // The object's name differs from the operation, so the handler set up from the name is cleared
    // first and the right one bound by hand.
    skip->bind(gm, "SkipBtn");
    gm->SkipButton = &skip->gameObject();

    // On-screen driving controls, hidden while a panel is up.
    if (GameObject* controls = play.drivingControls()) gm->OptionalItems.push_back(controls);
    // Pause and reset are hidden along with the driving controls, and join the list even when
    // there are no such controls. SKIP stays out of it.
    gm->OptionalItems.push_back(pause);
    gm->OptionalItems.push_back(&reset->gameObject());

    play.results();

    // The new-mode and old-car notices open over the level-complete panel: built after it, they
    // draw above it and take the presses there.
    gm->modeDialogue = dialog(canvas, gm, "modeDialogue", "NEW MODE", &gm->textUnlockMode);
    gm->oldCarShowDialogue = dialog(canvas, gm, "oldCarShowDialogue", "OLD CAR", &gm->oldcarText);
    // So do the overlay's rating and new-car popups (opened by Next on that panel).
    if (hud.popups) {
        // Detaching and attaching again to the same canvas makes the popups its last child, which
        // puts them above the result panels.
        hud.popups->setParent(nullptr, false);
        hud.popups->setParent(canvas, false);
    }

    // The three touch hints go with three positions on the canvas; keyboard and controller have
    // one text each.
    TutorialHandler* tutorial = menu::buildTutorial(
        canvas,
        {"Drive with the arrow buttons: gas and brake on the right, steering on the left.",
         "Pick up coins: each one is a checkpoint and worth 50 at the finish.",
         "Fell off? You come back at the last coin, for one life."},
        {{520, -250}, {0, 120}, {-520, 300}},
        {"Drive with the arrow keys or W A S D: Up for gas, Down to brake, Space for the "
         "handbrake."},
        {"Drive with the left stick: the right trigger for gas, the left to brake, A for the "
         "handbrake."});
    gm->tutoObjects = &tutorial->gameObject();
    // The tutorial is handed over switched off.
    gm->tutoObjects->setActive(false);

    // Finishing comes first, so the manager and the caller both receive the completed set.
    play.finish();
    gm->usePlayScene(play.built());
    return play.built();
}

}  // namespace scenes
