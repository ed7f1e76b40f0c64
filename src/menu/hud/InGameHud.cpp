/*
 * Assembles the in-game overlay and the tutorial card from widget-kit calls, storing each created
 * object in the component fields that use it at run time. buildInGameHud makes the UIGamePlay
 * component first, because the popup helpers pass it to their buttons as the target; each button's
 * name picks the operation called on it. The popups are then recorded twice, in the returned
 * InGameHud for the caller and in the overlay for its own show and hide methods. buildTutorial is
 * independent of this and wires a TutorialHandler the same way.
 */
#include "menu/hud/InGameHud.h"

#include "menu/hud/TutorialHandler.h"
#include "menu/hud/UIGamePlay.h"
#include "menu/motions/EffectUpScore.h"
#include "platform/ui/RectTransform.h"
#include "ui/WidgetKit.h"

namespace menu {

using engine::GameObject;

namespace {

// Builds the lives-lost card and also writes livesCountDown and livesCancel into hud, so the
// caller's struct must exist before this call. The countdown label sits inside the round image,
// which takes no raycasts.
GameObject* livesLostPopup(GameObject* parent, UIGamePlay* overlay, InGameHud& hud) {
    GameObject* p = ui::popup(parent, "popLives", "OUT OF LIVES", {720, 440});
    GameObject* card = ui::contentOf(p);
    ui::label(card, "Message", "Watch a video to get 6 more lives", 32, {640, 50}, {0, 90});
    GameObject* timeFrame = ui::element(card, "imageTime", {120, 120}, {0, -10});
    auto* ring = timeFrame->addComponent<engine::Image>();
    ring->sprite = "sprites/circle";
    ring->color = {0.95f, 0.3f, 0.25f, 1};
    ring->raycastTarget = false;
    hud.livesCountDown = ui::label(timeFrame, "txtCountDown", "5", 64, {120, 120}, {0, 0});
    // The button sits in a holder element of the same size, so the holder handed out as
    // livesCancel shows or hides the whole choice.
    hud.livesCancel = ui::element(card, "btnCancel", {240, ui::kButtonHeight}, {-180, -150});
    engine::Button* giveUp =
        ui::button(hud.livesCancel, "LevelFail", "GIVE UP", "sprites/button_grey",
                   {240, ui::kButtonHeight}, {0, 0}, overlay);
    engine::Button* video = ui::button(card, "ExtraLifeBTN", "    +6 LIVES", "sprites/button_green",
                                       {320, 110}, {150, -150}, overlay);
    ui::icon(&video->gameObject(), "Video", "sprites/video", {64, 64}, {-110, 4});
    ui::keys(p, giveUp, giveUp);  // the lives are a video: the keys never start it
    return p;
}

// Unlike the lives-lost card, this one is closed by HintPopupGetLive, which also sets the time
// scale back to 1. Both cards name their video button ExtraLifeBTN, so a watched video ends in the
// same overlay method.
GameObject* getLivesPopup(GameObject* parent, UIGamePlay* overlay) {
    GameObject* p = ui::popup(parent, "popLiveButton", "NO LIVES LEFT", {720, 400});
    GameObject* card = ui::contentOf(p);
    ui::icon(card, "Heart", "sprites/heart", {110, 110}, {0, 40});
    engine::Button* no = ui::button(card, "HintPopupGetLive", "NO, THANKS", "sprites/button_grey",
                                    {240, ui::kButtonHeight}, {-180, -130}, overlay);
    // Return and Back are both tied to the refusal, so neither key can start a video from here
    // either.
    ui::keys(p, no, no);
    engine::Button* video = ui::button(card, "ExtraLifeBTN", "    +6 LIVES", "sprites/button_green",
                                       {320, 110}, {150, -130}, overlay);
    ui::icon(&video->gameObject(), "Video", "sprites/video", {64, 64}, {-110, 4});
    return p;
}

// Copies the parts of the shared rating popup into the overlay, which later swaps Rate for
// Rate_success and recolours the stars. The stars must go in from first to last, since Rate_Star
// lights them by their position in _Star.
GameObject* ratePopup(GameObject* parent, UIGamePlay* overlay) {
    ui::RatePopup r = ui::ratePopup(parent, overlay);
    overlay->popRate = r.popup;
    overlay->Rate = r.rate;
    overlay->Rate_success = r.success;
    overlay->textRate = r.textRate;
    overlay->textEpRate = r.textEpRate;
    overlay->_Star.insert(overlay->_Star.end(), r.stars.begin(), r.stars.end());
    return r.popup;
}

GameObject* unlockCarPopup(GameObject* parent, UIGamePlay* overlay) {
    GameObject* p = ui::popup(parent, "popNotiUnlockCar", "NEW CAR NEEDED", {760, 420});
    GameObject* card = ui::contentOf(p);
    ui::label(card, "Message", "The next levels need a stronger car.\nGet one in the garage!", 32,
              {680, 110}, {0, 50});
    engine::Button* go = ui::button(card, "HintPopNotiUnlockCar", "TO THE GARAGE",
                                    "sprites/button_green", {360, 110}, {0, -130}, overlay);
    // The card has a single way out, so Return and Back both lead to the garage.
    ui::keys(p, go, go);
    return p;
}

}  // namespace

InGameHud buildInGameHud(GameObject* canvas) {
    InGameHud hud;
    GameObject* bar = ui::frame(canvas, "HudBar");
    GameObject* popups = ui::frame(canvas, "HudPopups");
    hud.bar = bar;
    hud.popups = popups;

    // The component lives on its own object beside the two frames, so hiding the bar or the popups
    // does not switch off the overlay itself.
    GameObject* host = GameObject::create("UIGamePlay", canvas);
    auto* overlay = host->addComponent<UIGamePlay>();
    hud.overlay = overlay;

    // Top-left: lives, then the coins picked up in this run.
    ui::icon(bar, "Heart", "sprites/heart", {64, 64}, {-590, 316});
    overlay->text_Lives =
        ui::label(bar, "text_Lives", "5", 44, {90, 64}, {-515, 316}, engine::TextAlign::Left);
    ui::icon(bar, "CoinIcon", "sprites/coin", {64, 64}, {-420, 316});
    engine::Text* points = ui::label(bar, "textPointsGamePlay", "00", 44, {160, 64}, {-300, 316},
                                     engine::TextAlign::Left);
    // UIGamePlay looks for this component on the label's own object when coins are earned; without
    // it the label would stay at its starting text.
    points->gameObject().addComponent<EffectUpScore>();
    overlay->textPointsGamePlay = points;

    // The pickup coin: from the middle of the road, up and over to the counter.
    overlay->posStartAnimCoin = ui::element(bar, "posStartAnimCoin", {10, 10}, {0, -40});
    overlay->posMidAnimCoin = ui::element(bar, "posMidAnimCoin", {10, 10}, {-200, 160});
    overlay->posEndAnimCoin = ui::element(bar, "posEndAnimCoin", {10, 10}, {-420, 316});
    engine::Image* coin = ui::icon(bar, "coinAnimUI", "sprites/coin", {72, 72}, {0, -40});
    coin->gameObject().setActive(false);
    overlay->coinAnimUI = &coin->gameObject();

    GameObject* crack = ui::frame(bar, "effCrack");
    auto* crackImg = crack->addComponent<engine::Image>();
    crackImg->color = {1, 1, 1, 0.35f};  // a pale flash; the picture is scene data
    // The flash covers the full screen, so it must let touches through to the controls beneath it.
    crackImg->raycastTarget = false;
    crack->setActive(false);
    overlay->effCrack = crack;

    hud.popLives = livesLostPopup(popups, overlay, hud);
    hud.popLiveButton = getLivesPopup(popups, overlay);
    hud.popRate = ratePopup(popups, overlay);
    hud.popNotiUnlockCar = unlockCarPopup(popups, overlay);
    overlay->popLives = hud.popLives;
    overlay->popLiveButton = hud.popLiveButton;
    overlay->popNotiUnlockCar = hud.popNotiUnlockCar;
    return hud;
}

TutorialHandler* buildTutorial(GameObject* canvas, std::vector<std::string> texts,
                               std::vector<glm::vec2> pointerAt, std::vector<std::string> keyTexts,
                               std::vector<std::string> padTexts) {
    GameObject* root = ui::frame(canvas, "tutoObjects");
    root->setActive(false);  // the stunt controller shows it after the intro on a first play
    auto* tutorial = root->addComponent<TutorialHandler>();
    GameObject* box = ui::element(root, "TextBox", {860, 150}, {0, -200});
    auto* img = box->addComponent<engine::Image>();
    img->sprite = "sprites/panel";
    img->sliced = true;
    img->color = ui::kCardColor;
    // The box is 860 wide, reaching 430 to each side of its centre. The text covers -420 to 80,
    // SKIP 110 to 250 and NEXT 260 to 420, so widening one of them means moving the others.
    tutorial->textField = ui::label(box, "textField", "", 28, {500, 130}, {-170, 0});
    engine::Button* next = ui::button(box, "next", "NEXT", "sprites/button_green",
                                      {160, ui::kButtonHeight}, {340, 0}, tutorial);
    engine::Button* skip = ui::button(box, "skip", "SKIP", "sprites/button_grey",
                                      {140, ui::kButtonHeight}, {180, 0}, tutorial);
    // A step holds play still: the keys stay on the card, Return goes on, Back skips it all.
    ui::keys(root, next, skip);
    // Makes one hand per text, so a step's index finds both its text and its pointer. With three
    // texts and two points, the third hand lands at the centre (0, 0); surplus points are ignored.
    for (size_t i = 0; i < texts.size(); ++i) {
        glm::vec2 at = i < pointerAt.size() ? pointerAt[i] : glm::vec2(0, 0);
        engine::Image* hand =
            ui::icon(root, "Pointer" + std::to_string(i), "sprites/hand", {110, 110}, at);
        hand->gameObject().setActive(false);
        tutorial->objectsToShow.push_back(&hand->gameObject());
    }
    // The move must stay after the loop, which still reads the number of texts.
    tutorial->textToShow = std::move(texts);
    tutorial->keyTexts = std::move(keyTexts);
    tutorial->padTexts = std::move(padTexts);
    return tutorial;
}

}  // namespace menu
