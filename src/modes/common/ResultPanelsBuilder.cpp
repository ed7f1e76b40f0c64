/*
 * Assembles the three panels a play scene can end on and returns raw pointers to the parts the
 * controller drives later. The entry point builds level complete, time up and failure in turn into
 * one ResultPanels, then shares the balance label and the coin pool with the overlay if there is
 * one. That order matters: the overlay takes pointers out of the finished panels, and its popups
 * must come after them under the canvas. Buttons reach the controller by operation name, so a name
 * used here has to match one the controller registers.
 */
#include "modes/common/ResultPanelsBuilder.h"

#include "core/GameManager.h"
#include "menu/hud/UIGamePlay.h"
#include "menu/motions/EffectUpScore.h"
#include "modes/common/EffectCoin.h"
#include "modes/common/MissionComplete.h"
#include "modes/common/TimeFinished.h"
#include "platform/store/SettingsStore.h"
#include "services/promotion/PromotionBuilder.h"

namespace results {

using engine::GameObject;
namespace ui = menu::ui;

namespace {

// The card carries two sets of buttons in the same area: buttonBot1 offers the reward, and
// buttonBot2, hidden at first, leads out of the level. Nothing here swaps them; that is left to
// whoever holds the pointers put into `out`.
void buildLevelComplete(GameObject* canvas, engine::Component* controller,
                        const ResultPanelOptions& options, ResultPanels& out) {
    GameObject* p = ui::popup(canvas, "MissionCompletePanel", "LEVEL COMPLETE!", {900, 560});
    out.MissionCompletePanel = p;
    GameObject* card = ui::contentOf(p);
    auto* mc = p->addComponent<MissionComplete>();
    out.missionComplete = mc;

    // Balance, top right of the card: where the reward coins land.
    // The amount starts a little right of the coin's edge (the coin spans 200 to 260) and has
    // room for six digits inside the card.
    ui::icon(p, "BalanceCoin", "sprites/coin", {60, 60}, {230, 160});
    // The label starts from the balance stored at build time, so a later payment has to update it.
    // The overlay is given this same label as its TotalCoins.
    int balance = engine::SettingsStore::global().getInt(GameManager::TotalPoint);
    out.TotalPoints = ui::label(p, "TotalPoints", std::to_string(balance), 40, {170, 60},
                                {357, 160}, engine::TextAlign::Left);
    out.TotalPoints->gameObject().addComponent<EffectUpScore>();

    GameObject* timeFrame = ui::element(card, "imageTime", {130, 130}, {0, 50});
    auto* ring = timeFrame->addComponent<engine::Image>();
    ring->sprite = "sprites/circle";
    ring->color = {0.95f, 0.3f, 0.25f, 1};
    ring->raycastTarget = false;
    mc->txtCountDown = ui::label(timeFrame, "txtCountDown", "5", 68, {130, 130}, {0, 0});
    mc->imageTime = timeFrame;
    promotion::buildMoreGameButton(card, "MoreGame", {-370, 170});
    promotion::buildRateButton(card, {370, 40}, 2);

    GameObject* bot1 = ui::frame(card, "buttonBot1");
    out.buttonBot1 = bot1;
    // The offer goes with its buttons: once the reward is taken it is no longer open.
    ui::label(bot1, "Message", "Triple your coins with a video!", 32, {800, 50}, {0, -60});
    engine::Button* video = ui::button(bot1, "WatchAdsX2Reward", "", "sprites/button_green",
                                       {400, 124}, {200, -170}, controller);
    GameObject* v = &video->gameObject();
    ui::icon(v, "Video", "sprites/video", {70, 70}, {-140, 4});
    ui::icon(v, "Coin", "sprites/coin", {56, 56}, {-64, 4});
    out.txtPointsX3 = ui::label(v, "txtPointsX3", "0", 44, {220, 80}, {60, 4});

    // The collect button sits at the centre of this wrapper, so hiding btnCancel during the
    // countdown takes the button, its coin and its amount away together.
    GameObject* cancel = ui::element(bot1, "btnCancel", {300, ui::kButtonHeight}, {-220, -170});
    mc->btnCancel = cancel;
    engine::Button* collect = ui::button(cancel, "CollectReward", "", "sprites/button_blue",
                                         {300, ui::kButtonHeight}, {0, 0}, controller);
    ui::icon(&collect->gameObject(), "Coin", "sprites/coin", {52, 52}, {-100, 4});
    out.currentPoints =
        ui::label(&collect->gameObject(), "currentPoints", "0", 40, {190, 70}, {30, 4});

    // The hand points at the tripling video while the countdown runs.
    engine::Image* hand = ui::icon(card, "imageHand", "sprites/hand", {100, 100}, {300, -250});
    mc->imageHand = &hand->gameObject();

    GameObject* bot2 = ui::frame(card, "buttonBot2");
    bot2->setActive(false);
    out.buttonBot2 = bot2;
    ui::button(bot2, "LoadScene", "MENU", "sprites/button_grey", {220, ui::kButtonHeight},
               {-300, -170}, controller, options.menuScene);
    ui::button(bot2, "RestartLevel", "RETRY", "sprites/button_blue", {220, ui::kButtonHeight},
               {-60, -170}, controller);
    // Built without the controller, because this object is named after a field and not after an
    // operation. NextLevel is therefore bound by hand, and only when there is a controller.
    engine::Button* next = ui::button(bot2, "NextBTN", "NEXT", "sprites/button_green", {300, 124},
                                      {230, -170}, nullptr);
    if (controller) next->bind(controller, "NextLevel");
    out.NextBTN = &next->gameObject();
    // The keys take the coins as they are (the tripling is a video), then go on; Back takes
    // them too, then leaves for the menu.
    engine::Button* menuBtn = ui::buttonAt(bot2, "LoadScene");
    video->primary = false;
    ui::keys(p, collect, collect);
    ui::keys(p, next, menuBtn);

    // These points repeat the positions of btnCancel and of the video button, so moving either
    // button means moving its point too. Their order is an interface: index 0 is the plain reward,
    // index 1 the tripled one.
    GameObject* from0 = ui::element(p, "posStartEffCoin0", {10, 10}, {-220, -170});
    GameObject* from1 = ui::element(p, "posStartEffCoin1", {10, 10}, {200, -170});
    out.posStartEffCoin = {from0, from1};
    // The burst reuses these coins, which wait inactive at the collect button's position. With the
    // default pool of 12 they are named effcoin0 to effcoin11; a pool of 0 leaves the list empty.
    for (int i = 0; i < options.coinPool; ++i) {
        engine::Image* coin =
            ui::icon(p, "effcoin" + std::to_string(i), "sprites/coin", {56, 56}, {-220, -170});
        coin->gameObject().setActive(false);
        coin->gameObject().addComponent<EffectCoin>();
        out.effcoin.push_back(&coin->gameObject());
    }
}

// Both variants share one layout and differ in the countdown component, the wording and the button
// the keys choose. MENU and RETRY live inside btnCancel, so they appear together when the count is
// over.
void buildTimeUp(GameObject* canvas, engine::Component* controller,
                 const ResultPanelOptions& options, ResultPanels& out) {
    GameObject* p = ui::popup(canvas, "timeFinishedPanel", "TIME'S UP!", {780, 460});
    out.timeFinishedPanel = p;
    GameObject* card = ui::contentOf(p);
    bool video = options.extraTimeForVideo;
    ui::label(card, "Message",
              video ? "Watch a video for 60 more seconds" : "Take 60 more seconds and finish!", 32,
              {700, 50}, {0, 110});
    GameObject* timeFrame = ui::element(card, "imageTime", {120, 120}, {0, 10});
    auto* ring = timeFrame->addComponent<engine::Image>();
    ring->sprite = "sprites/circle";
    ring->color = {0.95f, 0.3f, 0.25f, 1};
    ring->raycastTarget = false;
    engine::Text* number = ui::label(timeFrame, "txtCountDown", "5", 64, {120, 120}, {0, 0});
    promotion::buildMoreGameButton(card, "MoreGame", {-300, 10});

    GameObject* cancel = ui::element(card, "btnCancel", {340, ui::kButtonHeight}, {-190, -150});
    // Exactly one of out.timeFinished and out.timeUpCountdown is set and the other stays null, so
    // code that starts the count must check which one it has. Only MissionComplete is given the
    // ring as well as the number.
    if (video) {
        auto* tf = p->addComponent<TimeFinished>();
        out.timeFinished = tf;
        tf->txtCountDown = number;
        tf->btnCancel = cancel;
    } else {
        auto* mc = p->addComponent<MissionComplete>();
        out.timeUpCountdown = mc;
        mc->txtCountDown = number;
        mc->imageTime = timeFrame;
        mc->btnCancel = cancel;
    }
    // Both exits are created unbound, since each needs two operations in a fixed order. At 160
    // wide and 88 off centre they span -168 to 168, which fits the 340 wrapper and leaves 16
    // between them.
    engine::Button* home = ui::button(cancel, "LoadScene", "MENU", "sprites/button_grey",
                                      {160, ui::kButtonHeight}, {-88, 0});
    engine::Button* retry = ui::button(cancel, "RestartLevel", "RETRY", "sprites/button_blue",
                                       {160, ui::kButtonHeight}, {88, 0});
    if (controller) {
        // LevelFail is bound ahead of the scene change so that the level is given up while its
        // scene is still there. Keep this order for both buttons.
        home->bind(controller, "LevelFail");
        home->bind(controller, "LoadScene", options.menuScene);
        retry->bind(controller, "LevelFail");
        retry->bind(controller, "RestartLevel");
    }
    // The leading spaces push the caption to the right, clear of the video icon placed at -110.
    engine::Button* extra = ui::button(card, "ExtraTimeBTN", video ? "    +60 SEC" : "+60 SEC",
                                       "sprites/button_green", {320, 124}, {190, -150}, controller);
    if (video) ui::icon(&extra->gameObject(), "Video", "sprites/video", {64, 64}, {-110, 4});
    // Free extra time is the way on; a video one never starts from the keys: they retry.
    if (video) extra->primary = false;
    ui::keys(p, video ? retry : extra, home);
}

// Unlike the time-up exits, the buttons here call one operation each, with no LevelFail in front.
// LevelFailInfo starts with a general message that the controller can replace through `out`.
void buildFail(GameObject* canvas, engine::Component* controller, const ResultPanelOptions& options,
               ResultPanels& out) {
    GameObject* p = ui::popup(canvas, "MissionFailPanel", "LEVEL FAILED", {820, 420});
    out.MissionFailPanel = p;
    GameObject* card = ui::contentOf(p);
    out.LevelFailInfo =
        ui::label(card, "LevelFailInfo", "Don't give up, try again!", 34, {700, 50}, {0, 60});
    engine::Button* menuBtn =
        ui::button(card, "LoadScene", "MENU", "sprites/button_grey", {200, ui::kButtonHeight},
                   {-270, -120}, controller, options.menuScene);
    ui::button(card, "modeSelectionClick", "MODES", "sprites/button_blue", {200, ui::kButtonHeight},
               {-50, -120}, controller);
    engine::Button* retry = ui::button(card, "RestartLevel", "RETRY", "sprites/button_green",
                                       {280, 124}, {210, -120}, controller);
    ui::keys(p, retry, menuBtn);
}

}  // namespace

// Can be called more than once: a popup that already has its countdown gets that one back
// unchanged, with no second component counting on the same label. Returns null when the HUD has no
// lives popup.
TimeFinished* addLivesCountdown(menu::InGameHud& hud) {
    if (!hud.popLives) return nullptr;
    if (auto* existing = hud.popLives->getComponent<TimeFinished>()) return existing;
    auto* tf = hud.popLives->addComponent<TimeFinished>();
    tf->txtCountDown = hud.livesCountDown;
    tf->btnCancel = hud.livesCancel;
    return tf;
}

ResultPanels buildResultPanels(GameObject* canvas, engine::Component* controller,
                               menu::InGameHud* hud, ResultPanelOptions options) {
    ResultPanels out;
    buildLevelComplete(canvas, controller, options, out);
    buildTimeUp(canvas, controller, options, out);
    buildFail(canvas, controller, options, out);
    // A HUD without an overlay is treated like no HUD: the panels are still returned, but the
    // lives countdown is not added and the popups keep their place.
    if (hud && hud->overlay) {
        UIGamePlay* overlay = hud->overlay;
        overlay->TotalCoins = out.TotalPoints;
        // assign replaces the overlay's earlier entries, so it never mixes these coins with those
        // of another build.
        overlay->posStartEffCoin.assign(out.posStartEffCoin.begin(), out.posStartEffCoin.end());
        overlay->effcoin.assign(out.effcoin.begin(), out.effcoin.end());
        addLivesCountdown(*hud);
        if (hud->popups) {  // back on top of the panels
            // Detaching first and then attaching again makes the popups the last child of the
            // canvas, after the panels just built. Without it the rating popup would open behind
            // level complete.
            hud->popups->setParent(nullptr, false);
            hud->popups->setParent(canvas, false);
        }
    }
    return out;
}

}  // namespace results
