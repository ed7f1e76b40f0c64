/*
 * Assembles the home overlay as a tree of objects under one full-screen frame and records pointers
 * to them in two places: the UIManager component, whose operations many of the buttons call, and
 * the HomeOverlay struct handed back to the menu scene. buildHomeOverlayParts drives the work and
 * the helpers fill both as they go. The order of its steps matters twice over: later siblings draw
 * on top, and several steps read what earlier ones stored, such as the sky list before the sky
 * shop and the top bar before the login button. Buttons meant for the garage's controller hold
 * just an operation name, so the overlay can be built before the garage exists.
 */
#include "scenes/HomeOverlayBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "menu/home/UIManager.h"
#include "menu/meta/DailyMission.h"
#include "menu/meta/MetaPanels.h"
#include "menu/meta/PopSkybox.h"
#include "menu/motions/EffectUpScore.h"
#include "menu/settings/SettingsScreen.h"
#include "modes/common/EffectCoin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sky.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/SettingsBuilder.h"
#include "services/PrivacyPolicy.h"
#include "services/promotion/PromotionBuilder.h"
#include "ui/AnimationPopup.h"
#include "ui/WidgetKit.h"

namespace menu {

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;

constexpr float kBarY = 300.0f;  // centre line of the top bar
constexpr glm::vec4 kBarColor{0.08f, 0.11f, 0.2f, 0.78f};
constexpr glm::vec4 kTileColor{0.22f, 0.32f, 0.52f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.18f, 1.0f};
constexpr glm::vec4 kBadgeColor{0.92f, 0.2f, 0.2f, 1.0f};
constexpr int kCoinPool = 10;

// Indexed by sky number, the same index that Sky::look and Sky::material take. If kCount grows
// without a new name here, the extra entries become null pointers; if it shrinks, the list no
// longer compiles.
constexpr const char* kSkyNames[engine::Sky::kCount] = {"Day",   "Dawn", "Dusk",  "Night",
                                                        "Storm", "Haze", "Arctic"};

// The sky's colours have three components while an Image takes four, so full alpha is added.
glm::vec4 opaque(glm::vec3 c) {
    return {c, 1.0f};
}

// The popup's shrink animation on its card.
AnimationPopup* animate(GameObject* popup) {
    // The popup must come from ui::popup, since the animation acts on the card that contentOf
    // finds in it. The component is returned so that a button can be bound to its HintAnimated.
    auto* anim = popup->addComponent<AnimationPopup>();
    anim->content = ui::contentOf(popup);
    anim->timeHint = 0.25f;
    return anim;
}

// A button that calls an operation of the garage's controller when pressed (it is built by
// another part of the menu, so it is looked up by name at the press).
void bindMenuController(Button* b, const char* op) {
    // The listener keeps the bare pointer, not a copy of the text, so `op` has to outlive the
    // button. The callers pass string literals, which do; a c_str() of a local string would dangle
    // by the time of the press.
    b->addListener([op] {
        engine::Component* menu = engine::SceneManager::findComponentByTypeName("MainMenuManager");
        // Without a controller in the scene the press just leaves a warning in the log, as does an
        // operation that fails, with the reason that callOperation wrote into `why`.
        if (!menu) {
            engine::logWarn("ui", "settings: no MainMenuManager for {}", op);
            return;
        }
        std::string why;
        if (!menu->callOperation(op, {}, &why))
            engine::logWarn("ui", "settings: MainMenuManager.{} failed: {}", op, why);
    });
}

// The top bar's round buttons, right to left from kBarRight. Their captions stay readable on a
// small screen (at 960×540 the canvas draws at three quarters).
constexpr float kBarRight = 566.0f;
// Slot n is centred at kBarRight - n * kBarSpacing, giving 566, 426, 286 and 146 for the four
// buttons made in topBar, and 6 for the seven-day login button that buildHomeOverlayParts adds as
// slot 4.
constexpr float kBarSpacing = 140.0f;
constexpr int kBarCaptionSize = 28;

// A round icon button of the top bar with its caption underneath.
Button* barButton(GameObject* parent, const std::string& name, const std::string& sprite,
                  const std::string& caption, float x, UIManager* target) {
    // `name` serves as both the object's name and the operation bound on `target`, so renaming a
    // button also changes what it calls. With a null target the button is made but bound to
    // nothing.
    GameObject* g = ui::element(parent, name, {100, 100}, {x, kBarY + 4});
    auto* img = g->addComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    auto* b = g->addComponent<Button>();
    if (target) b->bind(target, name);
    ui::label(g, "Label", caption, kBarCaptionSize, {kBarSpacing + 10, 38}, {0, -64});
    return b;
}

// --- top bar -------------------------------------------------------------------------------------

GameObject* topBar(GameObject* root, UIManager* home, HomeOverlay& out) {
    GameObject* bar = ui::frame(root, "upperPanel");

    // Coins, top-left: a dark pill with the icon (which pulses as coins land) and the balance.
    GameObject* pill = ui::element(bar, "CoinBar", {290, 84}, {-486, kBarY});
    auto* pillImg = pill->addComponent<Image>();
    pillImg->sprite = "sprites/panel";
    pillImg->sliced = true;
    pillImg->color = kBarColor;
    // The pill is decoration, so it lets presses through to whatever lies under it.
    pillImg->raycastTarget = false;
    // The icon is a child of the full-screen bar and not of the pill, so that its position can be
    // compared with the start points of the coin flights, which it ends.
    home->posEndEffCoin =
        &ui::icon(bar, "posEndEffCoin", "sprites/coin", {72, 72}, {-584, kBarY})->gameObject();
    Text* coins =
        ui::label(bar, "TotalCoins", "0", 42, {200, 64}, {-434, kBarY}, engine::TextAlign::Left);
    coins->gameObject().addComponent<EffectUpScore>();
    home->TotalCoins = coins;

    // Big bonus: a yellow button with the gift, its countdown and a pulse when ready.
    Button* bonus = ui::button(bar, "btnBigBonus", "", "sprites/button_yellow", {250, 96},
                               {-220, kBarY}, nullptr);
    // The object carries its field's name, which is not an operation, so the button is made
    // without a target and the operation is bound by hand.
    bonus->bind(home, "WatchAdsBigBonus");
    // The button starts out disabled, matching the 2:00 its countdown shows at first. UIManager
    // receives the button, the countdown text and the animator in the fields set below.
    bonus->interactable = false;
    GameObject* bonusObj = &bonus->gameObject();
    ui::icon(bonusObj, "Icon", "sprites/gift", {76, 76}, {-80, 6});
    ui::label(bonusObj, "Title", "+2000", 28, {150, 36}, {34, 18});
    home->txtCountDownBigBonus =
        ui::label(bonusObj, "txtCountDownBigBonus", "2:00", 30, {160, 38}, {34, -16});
    auto* anim = bonusObj->addComponent<engine::Animator>();
    anim->play(std::string(UIManager::kIdleBigBonus));
    home->btnBigBonus = bonus;
    home->animBigBonus = anim;

    // Right side, right to left: settings, companion, skies, missions, seven-day login.
    barButton(bar, "ShowPopSetting", "sprites/settings", "Settings", kBarRight, home);
    // Read once while building: the button's face shows the companion stored at that moment. Faces
    // 0 to 2 have a sprite; another stored value, say 5 or -1, falls back to face 0.
    const int look = engine::SettingsStore::global().getInt(GameManager::KeyGirl, 0);
    barButton(bar, "ShowPopGirl",
              "sprites/girl_face_" + std::to_string(look >= 0 && look <= 2 ? look : 0), "Buddy",
              kBarRight - kBarSpacing, home);
    barButton(bar, "ShowPopSkybox", "sprites/sky", "Skies", kBarRight - 2 * kBarSpacing, home);
    Button* missions = barButton(bar, "ShowDailyMission", "sprites/mission", "Missions",
                                 kBarRight - 3 * kBarSpacing, home);
    GameObject* badge =
        ui::element(&missions->gameObject(), "noticeDailyMission", {44, 44}, {36, 36});
    auto* badgeImg = badge->addComponent<Image>();
    badgeImg->sprite = "sprites/circle";
    badgeImg->color = kBadgeColor;
    badgeImg->raycastTarget = false;
    home->txtNoticeDailyMission =
        ui::label(badge, "txtNoticeDailyMission", "0", 28, {44, 44}, {0, 1});
    // Hidden until there is something to count; UIManager gets both the badge and its text, so it
    // can fill in the number before showing it.
    badge->setActive(false);
    home->noticeDailyMission = badge;

    // The full settings screen, under the small settings popup's gear (which opens it too).
    Button* all = ui::button(bar, "OpenSettings", "ALL SETTINGS", "sprites/button_blue", {250, 88},
                             {kBarRight - 61, kBarY - 135});
    // The button has no target yet, because the settings screen it opens is made later;
    // buildHomeOverlayParts finds it again by the name "OpenSettings" and binds it then. The
    // caption is the child called "Label", and its size is set here to suit the narrow button.
    if (GameObject* caption = all->gameObject().findChild("Label"))
        caption->getComponent<Text>()->fontSize = 28;

    // Has to be set before topBar returns: the login button is later placed on this panel, and the
    // search for "OpenSettings" starts from it.
    out.upperPanel = bar;
    return bar;
}

// --- popups --------------------------------------------------------------------------------------

GameObject* skyShop(GameObject* parent, UIManager* home, HomeOverlay& out) {
    const glm::vec2 cardSize{1200, 560};
    GameObject* p = ui::popup(parent, "popSkybox", "SKIES", cardSize);
    animate(p);
    GameObject* card = ui::contentOf(p);
    auto* shop = p->addComponent<PopSkybox>();
    ui::label(card, "Message", "Watch a video to unlock a new sky for the menu and the tracks", 28,
              {1100, 40}, {0, 170});

    // There is one tile per material in home->Skyboxes, so that list must be filled before this
    // runs. An empty list would give a card with just its title, message and close button.
    const int count = static_cast<int>(home->Skyboxes.size());
    // The three lists are sized up front so that an entry's index is the sky's number. The free
    // skies 0 and 1 never fill theirs, so code that walks the lists must expect empty entries at
    // the front.
    shop->btnAds.resize(static_cast<size_t>(count));
    shop->imgClaim.resize(static_cast<size_t>(count));
    shop->imgSkyboxClaim.resize(static_cast<size_t>(count));
    const float step = 160.0f;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the card. With 7 skies the offset is 3, so tile 0 lands at -480, tile
        // 3 at 0 and tile 6 at 480; the 148 wide tiles then reach 554 to each side, inside the
        // card's 600.
        const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * step;
        GameObject* tile = ui::element(card, "Sky" + std::to_string(i), {148, 330}, {x, -30});
        auto* tileImg = tile->addComponent<Image>();
        tileImg->sprite = "sprites/panel";
        tileImg->sliced = true;
        tileImg->color = kTileColor;
        tileImg->raycastTarget = false;

        // The owned frame sits behind the preview as a gold rim.
        GameObject* rim =
            ui::element(tile, "imgSkyboxClaim" + std::to_string(i), {136, 136}, {0, 80});
        // At 136 against the preview's 120 the rim shows 8 units on each side. It must be created
        // before the preview, since later siblings draw over earlier ones.
        auto* rimImg = rim->addComponent<Image>();
        rimImg->sprite = "sprites/panel";
        rimImg->sliced = true;
        rimImg->color = kGold;
        rimImg->raycastTarget = false;

        // A small picture of the sky: zenith over horizon, with its sun or moon.
        const engine::SkyLook& look = engine::Sky::look(i);
        GameObject* preview = ui::element(tile, "Preview", {120, 120}, {0, 80});
        // Two halves of 60, centred 30 above and 30 below the middle, meet without a gap and fill
        // the 120 square.
        auto* top = ui::element(preview, "Zenith", {120, 60}, {0, 30})->addComponent<Image>();
        top->color = opaque(look.zenith);
        top->raycastTarget = false;
        auto* low = ui::element(preview, "Horizon", {120, 60}, {0, -30})->addComponent<Image>();
        low->color = opaque(look.horizon);
        low->raycastTarget = false;
        Image* disc = ui::icon(preview, "Sun", "sprites/circle",
                               {look.moon ? 26.0f : 34.0f, look.moon ? 26.0f : 34.0f}, {30, 22});
        disc->color = opaque(look.sunColor);
        ui::label(tile, "Name", i < engine::Sky::kCount ? kSkyNames[i] : "Sky", 28, {140, 36},
                  {0, -12});

        // The first two skies are free: they get a label in place of the buy button and skip the
        // rest of the loop. Their gold rim stays visible, because the line that hides it is
        // reached just by the tiles on sale.
        if (i < 2) {
            ui::label(tile, "Free", "FREE", 28, {140, 40}, {0, -100})->color = kGold;
            continue;
        }
        Button* buy = ui::button(tile, "btnAds" + std::to_string(i), "", "sprites/button_green",
                                 {132, 92}, {0, -100}, nullptr);
        // The tile's number travels with the binding as the argument, so one operation serves
        // every sky on sale.
        buy->bind(shop, "WatchAdsGetSkybox", i);
        ui::icon(&buy->gameObject(), "Video", "sprites/video", {64, 64}, {0, 4});
        Text* owned =
            ui::label(tile, "imgClaim" + std::to_string(i), "OWNED", 30, {140, 44}, {0, -100});
        owned->color = kGold;
        shop->btnAds[static_cast<size_t>(i)] = &buy->gameObject();
        shop->imgClaim[static_cast<size_t>(i)] = &owned->gameObject();
        shop->imgSkyboxClaim[static_cast<size_t>(i)] = rim;
        // A sky on sale starts out as not owned. The buy button and the OWNED label share one
        // spot, so whoever marks the sky as owned has to hide the one and show the other, along
        // with the rim.
        owned->gameObject().setActive(false);
        rim->setActive(false);
    }
    Button* close = ui::button(card, "HidePopSkybox", "X", "sprites/button_red", {88, 88},
                               {cardSize.x / 2 - 64, cardSize.y / 2 - 58}, home);
    ui::keys(p, close, close);  // every sky to buy is a video
    out.skyShop = shop;
    return p;
}

// Besides building the popup, this stores the three option images and the two sound icons in
// `out`. OK is bound to the popup's own animation and not to UIManager. ALL SETTINGS is left
// without a target here, for buildHomeOverlayParts to bind once the settings screen exists.
GameObject* settingsPopup(GameObject* parent, UIManager* home, HomeOverlay& out) {
    const glm::vec2 cardSize{820, 560};
    GameObject* p = ui::popup(parent, "popSetting", "SETTINGS", cardSize);
    AnimationPopup* anim = animate(p);
    GameObject* card = ui::contentOf(p);

    ui::label(card, "ControlsTitle", "Controls", 32, {400, 44}, {0, 160});
    struct Option {
        const char* op;
        const char* image;
        const char* sprite;
        const char* caption;
        float x;
        // The field of `out` that receives the finished image, so one loop can fill three
        // different fields.
        engine::Image** slot;
    };
    // The operation names are matched as text at the press, so their spelling, the small t of
    // "SettiltControls" included, has to stay equal to the controller's.
    const Option options[] = {
        {"SetButtonControls", "ButtonsControlIMG", "sprites/control_buttons", "Buttons", -220,
         &out.ButtonsControlIMG},
        {"SetSteeringControls", "SteeringControlsIMG", "sprites/control_wheel", "Wheel", 0,
         &out.SteeringControlsIMG},
        {"SettiltControls", "TiltControlsIMG", "sprites/control_tilt", "Tilt", 220,
         &out.TiltControlsIMG},
    };
    for (const Option& o : options) {
        GameObject* g = ui::element(card, o.op, {150, 150}, {o.x, 60});
        bindMenuController(g->addComponent<Button>(), o.op);
        Image* img = ui::icon(g, o.image, o.sprite, {130, 130}, {0, 0});
        img->raycastTarget = true;
        *o.slot = img;
        ui::label(g, "Label", o.caption, 26, {150, 34}, {0, -88});
    }

    ui::label(card, "SoundTitle", "Sound", 32, {160, 44}, {-310, -200});
    GameObject* sound = ui::element(card, "ControlSound", {104, 104}, {-190, -200});
    bindMenuController(sound->addComponent<Button>(), "ControlSound");
    out.ImgSoundOn =
        &ui::icon(sound, "ImgSoundOn", "sprites/sound_on", {100, 100}, {0, 0})->gameObject();
    out.ImgSoundOff =
        &ui::icon(sound, "ImgSoundOff", "sprites/sound_off", {100, 100}, {0, 0})->gameObject();
    // Both icons lie on the same spot, so one must be hidden; the popup starts with the sound
    // shown as on.
    out.ImgSoundOff->setActive(false);

    ui::button(card, "OpenSettings", "ALL SETTINGS", "sprites/button_blue", {290, 88}, {0, -100});
    ui::button(card, "ShowPopRateUs", "RATE US", "sprites/button_blue", {220, 96}, {20, -200}, home,
               0);
    Button* ok = ui::button(card, "HintAnimated", "OK", "sprites/button_green", {240, 110},
                            {270, -200}, anim);
    ui::keys(p, ok, ok);
    return p;
}

// Copies the parts returned by ui::ratePopup into UIManager, popRate included, which is why the
// caller sets just its own out.popRate.
GameObject* ratePopup(GameObject* parent, UIManager* home) {
    ui::RatePopup r = ui::ratePopup(parent, home);
    home->popRate = r.popup;
    home->Rate = r.rate;
    home->Rate_success = r.success;
    home->textRate = r.textRate;
    home->textEpRate = r.textEpRate;
    // The stars are appended in the order they were built, so an index in _Star matches the star's
    // number as long as the list was empty before. A second call on the same UIManager would leave
    // the old stars in front.
    home->_Star.insert(home->_Star.end(), r.stars.begin(), r.stars.end());
    return r.popup;
}

GameObject* unlockCarNotice(GameObject* parent, UIManager* home) {
    GameObject* p = ui::popup(parent, "popNotiUnlockCar", "NEW CAR NEEDED", {760, 440});
    animate(p);
    GameObject* card = ui::contentOf(p);
    ui::icon(card, "Lock", "sprites/lock", {96, 96}, {0, 80});
    ui::label(card, "Message", "The next levels need a stronger car.\nGet one in the garage!", 32,
              {680, 100}, {0, -20});
    Button* go = ui::button(card, "HintPopNotiUnlockCar", "TO THE GARAGE", "sprites/button_green",
                            {440, 110}, {0, -150}, home);
    // The one button is passed for both key slots, so the notice has a single way on: to the
    // garage.
    ui::keys(p, go, go);
    return p;
}

GameObject* welcomePanel(GameObject* parent) {
    GameObject* p = ui::popup(parent, "thanksGiving", "WELCOME!", {760, 460});
    AnimationPopup* anim = animate(p);
    GameObject* card = ui::contentOf(p);
    ui::label(card, "Message",
              "Thanks for playing Ravelock!\nHere are coins to start your savings.", 32, {680, 100},
              {0, 70});
    ui::icon(card, "Coin", "sprites/coin", {72, 72}, {-76, -40});
    // The amount is text and nothing in this panel credits coins, so it has to be kept equal to
    // what is really paid.
    ui::label(card, "Amount", "500", 44, {140, 64}, {40, -40}, engine::TextAlign::Left)->color =
        kGold;
    // This button carries two actions: HintAnimated on the popup's animation, bound here by name,
    // and the camera call added below.
    Button* go = ui::button(card, "HintAnimated", "LET'S GO", "sprites/button_green", {320, 110},
                            {0, -160}, anim);
    // The garage camera was held still while the panel covered it.
    bindMenuController(go, "EnableCameraScript");
    ui::keys(p, go, go);
    return p;
}

GameObject* privacyDialog(GameObject* parent, HomeOverlay& out) {
    // The menu shows "privacyPolicy"; the buttons hide the dialog inside it.
    GameObject* root = ui::frame(parent, "privacyPolicy");
    auto* privacy = root->addComponent<PrivacyPolicy>();
    const glm::vec2 cardSize{860, 480};
    GameObject* dialog = ui::popup(root, "privacyPolicyDialogue", "PRIVACY POLICY", cardSize);
    // The dialog is switched on while its parent is switched off at the end, so activating
    // "privacyPolicy" alone is enough to bring it up.
    dialog->setActive(true);
    GameObject* card = ui::contentOf(dialog);
    ui::label(card, "Message",
              "We use advertising and analytics services to keep the game free.\n"
              "Please read and accept our privacy policy.",
              30, {780, 120}, {0, 40});
    Button* no = ui::button(card, "noClicked", "NO", "sprites/button_grey",
                            {160, ui::kButtonHeight}, {-330, -150}, privacy);
    ui::button(card, "showPrivacyClicked", "READ POLICY", "sprites/button_blue", {300, 96},
               {-70, -150}, privacy);
    Button* yes = ui::button(card, "yesClicked", "ACCEPT", "sprites/button_green", {300, 110},
                             {260, -150}, privacy);
    // The two key slots get different buttons here, ACCEPT and NO, where the sky shop, settings,
    // car notice and welcome panel pass the same button twice.
    ui::keys(dialog, yes, no);
    privacy->privacyPolicyDialogue = dialog;
    root->setActive(false);
    out.privacy = privacy;
    return root;
}

}  // namespace

// The returned struct holds plain pointers and owns nothing: the objects belong to the tree under
// the canvas, and the pointers are good just as long as that tree lives.
HomeOverlay buildHomeOverlayParts(engine::Scene& scene, GameObject* canvas) {
    if (!canvas) {
        canvas = scene.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>()->stretch();
    }
    HomeOverlay out;
    GameObject* root = ui::frame(canvas, "HomeOverlay");
    out.root = root;

    GameObject* host = GameObject::create("UIManager", root);
    auto* home = host->addComponent<UIManager>();
    out.overlay = home;
    // Pushed in sky order, so that Skyboxes[i], Sky::look(i) and kSkyNames[i] all mean the same
    // sky. This must come before skyShop, which makes one tile per entry.
    for (int i = 0; i < engine::Sky::kCount; ++i)
        home->Skyboxes.push_back(engine::Sky::material(i));
    home->Rotateskybox = true;

    topBar(root, home, out);
    promotion::buildPopMoreGame(root);  // the publisher's other games, under every popup

    // Start points of the flying coins: 1 left of the garage car, 2 the big-bonus button, 3 the
    // middle of the screen, 4 right of the car.
    home->posStartEffCoin1 = ui::element(root, "posStartEffCoin1", {10, 10}, {-380, -40});
    // Repeats the position that topBar gives the big-bonus button, so the two have to be moved
    // together.
    home->posStartEffCoin2 = ui::element(root, "posStartEffCoin2", {10, 10}, {-220, kBarY});
    home->posStartEffCoin3 = ui::element(root, "posStartEffCoin3", {10, 10}, {0, 0});
    home->posStartEffCoin4 = ui::element(root, "posStartEffCoin4", {10, 10}, {380, -40});

    // The hand hint points up at the garage's unlock button (the garage moves it there).
    Image* hand = ui::icon(root, "handUnlockCar", "sprites/hand", {110, 110}, {0, -250});
    hand->gameObject().addComponent<engine::Animator>()->play(
        std::string(UIManager::kBigBonusAnimation));
    hand->gameObject().setActive(false);
    home->handUnlockCar = &hand->gameObject();
    out.handUnlockCar = &hand->gameObject();

    // Popups, later ones on top.
    out.popDailyMission = buildDailyMissionPanel(root);
    // If the panel has no DailyMission component, home->mission is simply left as it was.
    if (auto* dm = out.popDailyMission->getComponent<DailyMission>()) home->mission = dm->mission;
    home->popDailyMission = out.popDailyMission;
    // The panel comes before its button because the button needs it as an argument. The button is
    // placed on the top bar, so although it is made this late it still draws under the popups.
    out.uiLogin7Day = buildLogin7DayPanel(root);
    out.button7Day =
        buildLogin7DayButton(out.upperPanel, out.uiLogin7Day, {kBarRight - 4 * kBarSpacing, kBarY});
    out.popGirl = buildUpgradeGirlPanel(root);
    home->popGirl = out.popGirl;
    out.popSkybox = skyShop(root, home, out);
    home->popSkybox = out.popSkybox;
    out.popSetting = settingsPopup(root, home, out);
    home->popSetting = out.popSetting;
    out.popRate = ratePopup(root, home);
    out.popNotiUnlockCar = unlockCarNotice(root, home);
    home->popNotiUnlockCar = out.popNotiUnlockCar;
    out.thanksGiving = welcomePanel(root);
    // The full settings, over the small settings popup that opens them too.
    out.settings = scenes::buildSettingsScreen(root, [] {
        // Looked up at each call, as in bindMenuController, but here a scene without the
        // controller is passed over without a warning.
        engine::Component* menu = engine::SceneManager::findComponentByTypeName("MainMenuManager");
        if (menu) menu->callOperation("ControlSound", {});
    });
    // The button is a direct child of the bar, but in the popup it sits on the card, hence the
    // "Content/" path. These names must follow those given in topBar and settingsPopup: if a
    // lookup finds nothing it is skipped silently and that button opens nothing.
    for (GameObject* opener : {out.upperPanel, out.popSetting})
        if (GameObject* g = opener->findChild(opener == out.upperPanel ? "OpenSettings"
                                                                       : "Content/OpenSettings"))
            if (auto* b = g->getComponent<Button>()) b->bind(out.settings, "OpenSettings");

    // The coin pool flies over every popup (the daily missions pay from inside theirs).
    GameObject* pool = ui::frame(root, "effcoin");
    // The coins are made once and kept hidden for reuse, so a reward needs no new objects;
    // kCoinPool is therefore the number UIManager has at hand.
    for (int i = 0; i < kCoinPool; ++i) {
        Image* coin =
            ui::icon(pool, "EffectCoin" + std::to_string(i), "sprites/coin", {56, 56}, {0, 0});
        coin->gameObject().addComponent<EffectCoin>();
        coin->gameObject().setActive(false);
        home->effcoin.emplace_back(&coin->gameObject());
    }

    // Made last, so the dialog covers the other popups and even the flying coins.
    out.privacyPolicy = privacyDialog(root, out);
    return out;
}

// For a caller that needs just the UIManager. The struct is dropped, which costs nothing, since
// the objects stay in the scene.
UIManager* buildHomeOverlay(engine::Scene& scene, GameObject* canvas) {
    return buildHomeOverlayParts(scene, canvas).overlay;
}

}  // namespace menu
